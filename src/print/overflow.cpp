#include "print/overflow.h"

#include "core/characters.h"

namespace portome {

namespace {

bool onlySpaces(const QString &text)
{
    for (const QChar c : text) {
        if (c != u' ' && c != u'　')
            return false;
    }
    return true;
}

} // namespace

std::vector<Overflow> overflowingColumns(const ComposedCard &card)
{
    static const CellSource columns[] = {
        CellSource::AddressLine1,       CellSource::AddressLine2,       CellSource::AddressLine3,
        CellSource::NameColumn,         CellSource::SecondNameColumn,   CellSource::SenderAddressLine1,
        CellSource::SenderAddressLine2, CellSource::SenderAddressLine3, CellSource::SenderNameColumn,
        CellSource::SenderSecondNameColumn,
    };
    std::vector<Overflow> out;
    for (const CellSource column : columns) {
        const int cells = columnCells(column);
        const QString text = columnText(card, column);
        if (characterCount(text) <= cells)
            continue;
        const QString cut = charactersFrom(text, cells);
        if (!onlySpaces(cut))
            out.push_back({column, cells, cut});
    }
    return out;
}

} // namespace portome

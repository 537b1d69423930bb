/*
 * Lists the recipient and sender address and name columns whose text holds more characters than
 * the column fits. For each one it records the column, its cells, the fit and the text that would
 * not print. An overflow made only of ASCII or ideographic spaces is not reported.
 */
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
        const QString text = columnText(card, column);
        const ColumnFit fit = fitColumn(card, column);
        // Counts are in characters, not UTF-16 units, and charactersFrom takes the same measure
        // for the cut.
        if (characterCount(text) <= fit.characters)
            continue;
        const QString cut = charactersFrom(text, fit.characters);
        if (!onlySpaces(cut))
            out.push_back({column, columnCells(column), fit, cut});
    }
    return out;
}

} // namespace portome

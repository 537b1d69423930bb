/*
 * Builds the text of the address lists that the search window and its helpers show: one row per
 * entry, list titles and counted captions, and the kana-row index used to jump within sorted rows.
 * Rows are built from the book in slot order, sorted with readingLess, and later mapped back to a
 * slot by rebuilding each slot's row text and comparing. The kana table is turned into strings
 * once and kept for the program's life.
 */
#include "listlogic.h"

#include "core/readingorder.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace portome {

QString listItemText(const QString &reading, const QString &name)
{
    // Too long: "やまだ" stays whole, but a reading of 16 characters keeps only its first 14, so two
    // readings that share those 14 characters and have the same name give the same row.
    if (reading.size() > kRowReadingWidth)
        return reading.left(kRowReadingWidth) + name;
    // E.g. a 3-character reading gets 11 full-width spaces before the name, so every name starts
    // at column 14.
    return reading + QString(kRowReadingWidth - reading.size(), u'　') + name;
}

QString listTitle(ListKind kind, const Settings &s)
{
    switch (kind) {
    case ListKind::All:
        return u"登録している全リスト"_s;
    case ListKind::NewYear:
        return u"年賀状を出すリスト"_s;
    case ListKind::Gift:
        return u"お中元・お歳暮を出すリスト"_s;
    case ListKind::User1:
    case ListKind::User2:
    case ListKind::User3:
        // User1 to User3 map to checkNames[0] to [2]; this relies on those three kinds being
        // consecutive in the enum.
        return s.checkNames[size_t(int(kind) - int(ListKind::User1))];
    }
    return {};
}

QString listCaption(const QString &title, int count)
{
    return title + u"（現在"_s + QString::number(count) + u"名）"_s;
}

bool captionShows(const QString &caption, const QString &title, int count)
{
    // Rebuilds the caption rather than parsing it, so any other text or count in the caption gives
    // false.
    return caption == listCaption(title, count);
}

QStringList listRows(const AddressBook &book, ListKind kind)
{
    QStringList rows;
    rows.reserve(book.entryCount);
    // Slots without a reading are skipped in every kind.
    for (int slot = 0; slot <= book.entryCount; ++slot) {
        const AddressRecord &r = book.at(slot);
        if (r.reading().isEmpty())
            continue;
        if (kind != ListKind::All && !inList(r, kind))
            continue;
        rows << listItemText(r);
    }
    return rows;
}

void sortRows(QStringList &rows)
{
    std::stable_sort(rows.begin(), rows.end(), readingLess);
}

qsizetype sortedInsertPosition(const QStringList &rows, const QString &row)
{
    // upper_bound places a row after the rows that compare equal to it, the same order stable_sort
    // keeps; rows must already be sorted by readingLess.
    return std::upper_bound(rows.begin(), rows.end(), row, readingLess) - rows.begin();
}

int slotOfRow(const AddressBook &book, const QString &row)
{
    // The lowest matching slot wins when several slots give the same row text.
    for (int slot = 0; slot <= book.entryCount; ++slot) {
        if (listItemText(book.at(slot)) == row)
            return slot;
    }
    return -1;
}

QString postcardListTitle(ListKind kind, const Settings &s)
{
    switch (kind) {
    case ListKind::All:
        return u"全リスト"_s;
    case ListKind::NewYear:
        return u"年賀状リスト"_s;
    case ListKind::Gift:
        return u"お中元･お歳暮リスト"_s;
    case ListKind::User1:
    case ListKind::User2:
    case ListKind::User3:
        return s.checkNames[size_t(int(kind) - int(ListKind::User1))];
    }
    return {};
}

QString chooserButtonCaption(const QString &columnName)
{
    constexpr int kShown = 20;
    if (columnName.size() > kShown)
        return columnName.left(kShown) + u'…';
    return columnName;
}

namespace {
struct KanaRow {
    const char16_t *caption;
    const char16_t *characters;
};
const KanaRow kRows[kKanaRows] = {
    {u"あ", u"あいうえお"},
    {u"か", u"かがきぎくぐけげこご"},
    {u"さ", u"さざしじすずせぜそぞ"},
    {u"た", u"ただちぢつづてでとど"},
    {u"な", u"なにぬねの"},
    {u"は", u"はばぱひびぴふぶぷへべぺほぼぽ"},
    {u"ま", u"まみむめも"},
    {u"や", u"やゆよ"},
    {u"ら", u"らりるれろ"},
    {u"わ", u"わ"},
};
} // namespace

QString kanaRowCaption(int kanaRow)
{
    return QString::fromUtf16(kRows[kanaRow].caption);
}

const QString &kanaRowCharacters(int kanaRow)
{
    // Built on the first call only; the index is not checked, so callers must pass 0 to 9.
    static const QStringList chars = [] {
        QStringList l;
        for (const KanaRow &r : kRows)
            l << QString::fromUtf16(r.characters);
        return l;
    }();
    return chars[kanaRow];
}

bool startsInKanaRow(const QString &text, int kanaRow)
{
    // Only the first character counts.
    return !text.isEmpty() && kanaRowCharacters(kanaRow).contains(text.front());
}

qsizetype firstRowInKanaRow(const QStringList &rows, int kanaRow)
{
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (startsInKanaRow(rows[i], kanaRow))
            return i;
    }
    return -1;
}

qsizetype firstRowStartingWith(const QStringList &rows, const QString &prefix)
{
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows[i].startsWith(prefix))
            return i;
    }
    return -1;
}

QString detailCaption(const QString &name, const QString &jointName)
{
    constexpr int kShown = 10;
    const QString n = trimHalfWidth(name);
    const QString j = trimHalfWidth(jointName);
    const QString whole = j.isEmpty() ? n : n + u'･' + j;
    // The separator is not counted: a 9-character name and a 1-character joint name sum to 10 and
    // show all 11 characters; 8 plus 4 is 12, so only the first 10 of whole are shown, followed by
    // "…".
    if (n.size() + j.size() <= kShown)
        return u"★ "_s + whole + u" ★"_s;
    return u"★ "_s + whole.left(kShown) + u"…★"_s;
}

QString realignAddressLine(const QString &line)
{
    if (line.isEmpty() || !line.contains(u' '))
        return line;
    const QString trimmed = trimHalfWidth(line);
    // E.g. a trimmed line of 10 characters gets 5 full-width spaces in front; at 15 or more, pad
    // is 0.
    const qsizetype pad = std::max<qsizetype>(0, kAlignedLineWidth - trimmed.size());
    return QString(pad, u'　') + trimmed;
}

} // namespace portome

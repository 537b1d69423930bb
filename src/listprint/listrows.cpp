/*
 * Turns the entries of one list kind into the rows the list printout shows. buildListRows writes
 * each matching entry's eight fields to the working file in slot order and reads them back through
 * passThroughWorkFile. It then builds each row with makeListRow and sorts the rows by reading with
 * readingLess. makeListRow produces the printed forms: it cuts the name, trims the three address
 * lines of half- and full-width spaces, joins them and converts them with toListAddress, and
 * passes the postal code, TEL and FAX through toListNumber. Both conversions replace characters
 * one for one, so each output keeps its input's length.
 */
#include "listprint/listrows.h"

#include "browse/listlogic.h"
#include "core/readingorder.h"
#include "core/workfile.h"

#include <QDir>
#include <QStringList>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace portome {

namespace {

// Passed to passThroughWorkFile as the field count of a line; it matches the eight fields pushed
// per entry and the indices f[0] to f[7] read back.
constexpr int kListFields = 8;

// Only these two count as space, so trimAddressLine keeps tabs and any other whitespace.
bool isListSpace(QChar c) { return c == u' ' || c == u'\u3000'; }

bool isFullWidthDigit(QChar c) { return c >= u'０' && c <= u'９'; }
bool isDigit(QChar c) { return (c >= u'0' && c <= u'9') || isFullWidthDigit(c); }

// "ー" and "ｰ" are the long vowel mark (コーポ, ｺｰﾎﾟ) except between two
// digits, where they are typed for a dash (１２ー３).
bool isDashBetweenDigits(const QString &text, qsizetype i)
{
    // The bounds checks keep a mark at either end of the text as a long vowel mark. For "１２ー３" at
    // index 2 both neighbours are digits, so it counts as a dash; in "コーポ" the neighbours are
    // kana, so it stays.
    const QChar c = text[i];
    return (c == u'ー' || c == u'ｰ') && i > 0 && i + 1 < text.size() && isDigit(text[i - 1])
        && isDigit(text[i + 1]);
}

// The full-width digits run contiguously from '０', so the offset is the digit's value: '３' gives
// '0' + 3.
QChar halfWidthDigit(QChar c) { return QChar(u'0' + (c.unicode() - u'０')); }

} // namespace

QString cutListName(const QString &name)
{
    // A name of exactly seven characters gets no ellipsis; an eighth character gives the first
    // seven plus '…'.
    if (name.size() <= kListNameWidth)
        return name;
    return name.left(kListNameWidth) + u'…';
}

QString trimAddressLine(const QString &line)
{
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && isListSpace(line[begin]))
        ++begin;
    // The end > begin bound keeps the two loops from crossing, so a line of only spaces gives an
    // empty string.
    while (end > begin && isListSpace(line[end - 1]))
        --end;
    return line.mid(begin, end - begin);
}

QString toListAddress(const QString &address)
{
    // The loop tests the untouched input, so a dash decision sees the original neighbours while
    // out collects the replacements.
    QString out = address;
    for (qsizetype i = 0; i < address.size(); ++i) {
        const QChar c = address[i];
        if (isFullWidthDigit(c))
            out[i] = halfWidthDigit(c);
        else if (c == u'－' || isDashBetweenDigits(address, i))
            out[i] = u'-';
    }
    return out;
}

QString toListNumber(const QString &number)
{
    QString out = number;
    for (qsizetype i = 0; i < number.size(); ++i) {
        const QChar c = number[i];
        if (isFullWidthDigit(c))
            out[i] = halfWidthDigit(c);
        else if (c == u'－' || c == u'‐' || isDashBetweenDigits(number, i))
            out[i] = u'-';
        else if (c == u'\u3000')
            out[i] = u' ';
    }
    return out;
}

ListRow makeListRow(const QString &name, const QString &postalCode, const QString &line1,
                    const QString &line2, const QString &line3, const QString &tel,
                    const QString &fax, const QString &reading)
{
    ListRow row;
    row.name = cutListName(name);
    row.postalCode = toListNumber(postalCode);
    // Conversion runs on the joined text, so a 'ー' that ends one line is tested against the digit
    // that starts the next.
    row.address = toListAddress(trimAddressLine(line1) + trimAddressLine(line2) + trimAddressLine(line3));
    row.tel = toListNumber(tel);
    row.fax = toListNumber(fax);
    // The reading stays unconverted; it is used only as the sort key.
    row.reading = reading;
    return row;
}

void sortListRows(std::vector<ListRow> &rows)
{
    // stable_sort keeps equal readings in the order the rows came back from the working file.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ListRow &a, const ListRow &b) { return readingLess(a.reading, b.reading); });
}

std::optional<ListBuildFailure> buildListRows(const DataDir &dir, const AddressBook &book,
                                              ListKind kind, const Settings &settings, ListRows &out)
{
    const QString path = dir.file(QString::fromLatin1(kWorkFile3));
    // The native-separator form is the one the failure reports to the user.
    const QString shownPath = QDir::toNativeSeparators(path);

    std::vector<QStringList> lines;
    // Slots are 1-based and run to entryCount inclusive.
    for (int slot = 1; slot <= book.entryCount; ++slot) {
        const AddressRecord &r = book.at(slot);
        if (inList(r, kind))
            lines.push_back({r.name(), r.postalCode(), r.addressLine1(), r.addressLine2(), r.addressLine3(),
                             r.tel(), r.fax(), r.reading()});
    }
    std::vector<QStringList> back;
    // On failure the function returns before out is touched.
    if (auto failed = passThroughWorkFile(path, lines, kListFields, back))
        return ListBuildFailure{shownPath, failed->cause, failed->readingBack};

    std::vector<ListRow> rows;
    rows.reserve(back.size());
    for (const QStringList &f : back)
        rows.push_back(makeListRow(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]));

    sortListRows(rows);
    // title and rows are assigned only after every step has succeeded.
    out.title = postcardListTitle(kind, settings);
    out.rows = std::move(rows);
    return std::nullopt;
}

} // namespace portome

#include "listprint/listrows.h"

#include "browse/listlogic.h"
#include "core/codec.h"
#include "core/readingorder.h"
#include "core/recordio.h"
#include "core/safesave.h"

#include <QDir>
#include <QStringList>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace portome {

namespace {

constexpr int kListFields = 8;
// the most lines a read-back takes, far above any book
constexpr int kMaxReadBack = 10000;

bool isListSpace(QChar c) { return c == u' ' || c == u'\u3000'; }

} // namespace

QString cutListName(const QString &name)
{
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
    while (end > begin && isListSpace(line[end - 1]))
        --end;
    return line.mid(begin, end - begin);
}

QString toListAddress(const QString &address)
{
    QString out = address;
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        if (u >= u'０' && u <= u'９')
            c = QChar(u'0' + (u - u'０'));
        else if (u == u'ｰ' || u == u'ー' || u == u'－')
            c = u'-';
    }
    return out;
}

ListRow makeListRow(const QString &name, const QString &postalCode, const QString &line1,
                    const QString &line2, const QString &line3, const QString &tel,
                    const QString &fax, const QString &reading)
{
    ListRow row;
    row.name = cutListName(name);
    row.postalCode = postalCode;
    row.address = toListAddress(trimAddressLine(line1) + trimAddressLine(line2) + trimAddressLine(line3));
    row.tel = tel;
    row.fax = fax;
    row.reading = reading;
    return row;
}

void sortListRows(std::vector<ListRow> &rows)
{
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ListRow &a, const ListRow &b) { return readingLess(a.reading, b.reading); });
}

std::optional<ListBuildFailure> buildListRows(const DataDir &dir, const AddressBook &book,
                                              ListKind kind, const Settings &settings, ListRows &out)
{
    const QString path = dir.file(QString::fromLatin1(kWorkFile3));
    const QString shownPath = QDir::toNativeSeparators(path);

    QString text;
    int written = 0;
    for (int slot = 1; slot <= book.entryCount; ++slot) {
        const AddressRecord &r = book.at(slot);
        if (!inList(r, kind))
            continue;
        writeRecord(text, QStringList{r.name(), r.postalCode(), r.addressLine1(), r.addressLine2(),
                                      r.addressLine3(), r.tel(), r.fax(), r.reading()});
        ++written;
    }

    QString bad;
    const auto bytes = encodeCp932(text, &bad);
    if (!bytes)
        return ListBuildFailure{shownPath, u"「%1」はファイルに書けない文字です"_s.arg(bad)};
    if (auto cause = writeFileSafely(path, *bytes))
        return ListBuildFailure{shownPath, *cause};

    QString cause;
    const auto back = readWholeFile(path, &cause);
    if (!back)
        return ListBuildFailure{shownPath, cause, true};

    std::vector<ListRow> rows;
    rows.reserve(size_t(written));
    RecordReader reader(decodeCp932(*back).text);
    std::vector<Field> rec;
    bool whole = true;
    while (!reader.atEnd() && int(rows.size()) < kMaxReadBack) {
        if (!reader.readRecord(kListFields, rec)) {
            whole = false;
            break;
        }
        rows.push_back(makeListRow(fieldText(rec[0]), fieldText(rec[1]), fieldText(rec[2]),
                                   fieldText(rec[3]), fieldText(rec[4]), fieldText(rec[5]),
                                   fieldText(rec[6]), fieldText(rec[7])));
    }
    // A field with a double quote in it (only possible in a hand-edited
    // address book) shifts the fields of every line after it: the list would
    // print addresses under the wrong names.
    if (!whole || int(rows.size()) != written)
        return ListBuildFailure{shownPath, u"書いた内容と読み戻した内容が合いません（\" を含む項目があります）"_s, true};

    sortListRows(rows);
    out.title = postcardListTitle(kind, settings);
    out.rows = std::move(rows);
    return std::nullopt;
}

} // namespace portome

/*
 * Turns Japan Post's published postal-code lists into the program's index files. openPublishedList
 * looks at a file's first bytes: one starting with PK goes to openZip, which takes the first
 * member named as one of the three lists, and anything else is recognised by its file name.
 * readList decodes the bytes (strict UTF-8 for utf_all.csv, Shift_JIS for the others), reads rows
 * of a fixed column count and adds each code's places to a Places shared across lists. townsText
 * and officesText write those maps as dictionary text, saveData stores them with an info file, and
 * readDataInfo reads that info back.
 */
#include "postaldata/japanpost.h"

#include "core/codec.h"
#include "core/recordio.h"
#include "core/safesave.h"

#include <QFileInfo>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <zip.h>

using namespace Qt::StringLiterals;

namespace portome::postaldata {

namespace {

struct Kind {
    const char *name;
    ListKind kind;
};
// Names are compared lower-cased, so KEN_ALL.CSV and JIGYOSYO.CSV match these entries.
const Kind kLists[] = {
    {"utf_all.csv", ListKind::Towns}, {"ken_all.csv", ListKind::TownsOld}, {"jigyosyo.csv", ListKind::Offices}};

std::optional<ListKind> kindOfName(const QString &name)
{
    const QString base = QFileInfo(name).fileName().toLower();
    for (const Kind &k : kLists) {
        if (base == QLatin1StringView(k.name))
            return k.kind;
    }
    return std::nullopt;
}

QString listNames()
{
    return u"utf_all.csv、KEN_ALL.CSV、JIGYOSYO.CSV"_s;
}

Opened openZip(const QString &path)
{
    Opened out;
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!zip) {
        // it starts as a zip does: what is missing is its end or its index
        out.failure = u"ZIP ファイルが壊れているか、途中で切れています"_s;
        return out;
    }
    QStringList members;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    // The loop ends at the first member that is one of the lists; members gathers every name seen
    // until then, for the failure text.
    for (zip_int64_t i = 0; i < count && !out.list; ++i) {
        zip_stat_t st;
        if (zip_stat_index(zip, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            continue;
        const QString name = QString::fromLocal8Bit(st.name);
        members << name;
        const auto kind = kindOfName(name);
        if (!kind)
            continue;
        // A recognised member over 256 MiB ends the search with a failure instead of being read
        // into memory.
        if ((st.valid & ZIP_STAT_SIZE) && st.size > 256u * 1024 * 1024) {
            out.failure = u"%1 が大きすぎます"_s.arg(name);
            break;
        }
        zip_file_t *f = zip_fopen_index(zip, zip_uint64_t(i), 0);
        QByteArray bytes(qsizetype(st.size), Qt::Uninitialized);
        const zip_int64_t read = f ? zip_fread(f, bytes.data(), st.size) : -1;
        if (f)
            zip_fclose(f);
        // A short read, or a member that would not open (read is -1 then), is reported as a
        // damaged archive.
        if (read != zip_int64_t(st.size)) {
            out.failure = u"%1 を取り出せません（ZIP ファイルが壊れているか、途中で切れています）"_s.arg(name);
            break;
        }
        PublishedList list{*kind, QFileInfo(name).fileName(), bytes, {}};
        // The member's modification time stands for the data's month.
        if (st.valid & ZIP_STAT_MTIME)
            list.date = QDateTime::fromSecsSinceEpoch(qint64(st.mtime)).date();
        out.list = list;
    }
    zip_close(zip);
    if (!out.list && out.failure.isEmpty())
        out.failure = u"%1 が入っていません（入っているのは %2）"_s.arg(
            listNames(), members.isEmpty() ? u"何もありません"_s : members.join(u"、"_s));
    return out;
}

// A list's columns, and where the code and the place are in them
struct Columns {
    int count;
    int code;
};
Columns columnsOf(ListKind kind)
{
    // Offices' rows have 13 columns with the code at index 7; both town lists have 15 with the
    // code at index 2.
    return kind == ListKind::Offices ? Columns{13, 7} : Columns{15, 2};
}

} // namespace

QString townName(const QString &town)
{
    QString t = town.trimmed();
    // A town that is exactly 一円 is kept as a name; only a longer name ending in it counts as no
    // town.
    if (t == u"以下に掲載がない場合"_s || t.contains(u"の次に番地がくる場合"_s) || (t != u"一円"_s && t.endsWith(u"一円"_s)))
        return {};
    // Lazy matches remove each full-width or ASCII parenthesised note on its own, keeping any text
    // between two notes.
    static const QRegularExpression note(u"（.*?）|\\(.*?\\)"_s);
    t.remove(note);
    // a note left open at the end of a town cut short in the list
    if (const qsizetype open = t.indexOf(u'（'); open >= 0)
        t.truncate(open);
    return t.trimmed();
}

Opened openPublishedList(const QString &path)
{
    Opened out;
    const QFileInfo info(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        out.failure = u"読み込めません（%1）"_s.arg(file.errorString());
        return out;
    }
    const QByteArray head = file.read(4);
    file.close();
    // Only the PK signature is checked; a file that has it but will not open gets openZip's
    // damaged-archive message.
    if (head.startsWith("PK"))
        return openZip(path);
    const auto kind = kindOfName(path);
    if (!kind) {
        out.failure = u"日本郵便の郵便番号データ（%1、またはそれを入れた ZIP ファイル）ではありません"_s.arg(listNames());
        return out;
    }
    QString cause;
    const auto bytes = readWholeFile(path, &cause, 256 * 1024 * 1024);
    if (!bytes) {
        out.failure = u"読み込めません（%1）"_s.arg(cause);
        return out;
    }
    out.list = PublishedList{*kind, info.fileName(), *bytes, info.lastModified().date()};
    return out;
}

std::optional<QString> readList(const PublishedList &list, Places &places)
{
    QString text;
    if (list.kind == ListKind::Towns) {
        const auto utf8 = decodeUtf8Strict(list.bytes);
        if (!utf8)
            return u"%1 は UTF-8 で書かれていません"_s.arg(list.name);
        text = *utf8;
        // A leading byte-order mark would otherwise become part of the first row's first field.
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
    } else {
        const DecodedLines decoded = decodeCp932Lines(list.bytes);
        if (!decoded.bad.empty())
            return u"%1 の %2 行目：Shift_JIS として読めないバイトがあります"_s.arg(list.name).arg(decoded.bad.front().line + 1);
        text = decoded.text;
    }
    const Columns columns = columnsOf(list.kind);
    const LineIndex lines(text);
    RecordReader reader(text, QuoteRule::Doubled);
    std::vector<Field> fields;
    int rows = 0;
    // KEN_ALL: a town note opened on one row and closed on a later one
    QString pendingTown;
    int pendingCode = -1;
    QString pendingPlace;
    while (!reader.atEnd()) {
        // Taken before the record is read, so a message names the line where the row starts.
        const int line = lines.lineOf(reader.position()) + 1;
        const RecordFlaw flaw = reader.readLineRecord(columns.count, fields);
        if (flaw != RecordFlaw::None) {
            // a file cut short ends inside its last row; a whole row of
            // another count of columns is another file
            const bool last = (reader.atEnd() || line >= lines.count()) && !text.endsWith(u'\n');
            return last ? u"%1 の %2 行目：ファイルが途中で切れています"_s.arg(list.name).arg(line)
                        : u"%1 の %2 行目：%3 列の行ではありません（別のファイルか、壊れています）"_s.arg(list.name)
                              .arg(line)
                              .arg(columns.count);
        }
        const QString codeText = fieldText(fields[size_t(columns.code)]).trimmed();
        // The code must be exactly seven characters and parse as an integer; leading zeros are
        // lost here (0600000 becomes 600000) and restored when the dictionary is written.
        bool ok = codeText.size() == 7;
        const int code = ok ? codeText.toInt(&ok) : 0;
        if (!ok)
            return u"%1 の %2 行目：郵便番号の列が 7 桁の数字ではありません"_s.arg(list.name).arg(line);
        ++rows;
        if (list.kind == ListKind::Offices) {
            const QString address = fieldText(fields[3]) + fieldText(fields[4]) + fieldText(fields[5])
                + fieldText(fields[6]);
            const QString place = fieldText(fields[2]).trimmed() + u" @ "_s + address.trimmed();
            // Each office is kept once per code, as its name, " @ " and the address joined from
            // fields 3 to 6.
            QStringList &at = places.offices[code];
            if (!at.contains(place))
                at << place;
            continue;
        }
        const QString pref = fieldText(fields[6]).trimmed(), city = fieldText(fields[7]).trimmed();
        QString town = fieldText(fields[8]).trimmed();
        // While a KEN_ALL town is open, later rows with the same code add their town field to it,
        // and are skipped until one closes the note; the joined town is then stored in place of
        // this row's.
        if (pendingCode >= 0) {
            if (code == pendingCode) {
                pendingTown += town;
                if (!pendingTown.contains(u'）'))
                    continue;
                town = pendingTown;
            }
            pendingCode = -1;
        }
        // Only the old Shift_JIS list splits a town over rows; the prefecture and city of its
        // first row are kept for when it is stored.
        if (list.kind == ListKind::TownsOld && town.contains(u'（') && !town.contains(u'）')) {
            pendingCode = code;
            pendingTown = town;
            pendingPlace = pref + city;
            continue;
        }
        const QString place = pref + city + townName(town);
        QStringList &at = places.towns[code];
        if (!at.contains(place))
            at << place;
    }
    // A town still open at the end of the file is stored with what was gathered, townName cutting
    // off the unclosed note.
    if (pendingCode >= 0) {
        const QString place = pendingPlace + townName(pendingTown);
        QStringList &at = places.towns[pendingCode];
        if (!at.contains(place))
            at << place;
    }
    // A list with no rows fails; places.rows adds up over every list read into the same Places.
    if (rows == 0)
        return u"%1 に郵便番号が一つもありません"_s.arg(list.name);
    places.rows += rows;
    return std::nullopt;
}

namespace {

QByteArray dictionaryText(const std::map<int, QStringList> &places)
{
    QString out = u";; ぽるとめが日本郵便の郵便番号データから作った索引 (UTF-8)\n"_s;
    // std::map gives the lines in ascending code order; each code is padded back to seven digits.
    for (const auto &[code, list] : places) {
        out += QString::number(code).rightJustified(7, u'0') + u" /"_s;
        for (const QString &p : list)
            out += QString(p).replace(u'/', u'／') + u'/';
        out += u'\n';
    }
    return out.toUtf8();
}

} // namespace

QByteArray townsText(const Places &places)
{
    return dictionaryText(places.towns);
}

QByteArray officesText(const Places &places)
{
    return dictionaryText(places.offices);
}

DataInfo readDataInfo(const DataDir &dir)
{
    DataInfo info;
    const auto bytes = readWholeFile(dir.file(QString::fromLatin1(kInfoFile)), nullptr, 4096);
    // With no info file, or no towns file beside it, the result says no data is present.
    if (!bytes || !QFileInfo::exists(dir.file(QString::fromLatin1(kTownsFile))))
        return info;
    for (const QString &line : QString::fromUtf8(*bytes).split(u'\n')) {
        const QString l = line.trimmed();
        if (l.startsWith(u"MONTH="_s))
            info.month = QDate::fromString(l.mid(6) + u"-01"_s, Qt::ISODate);
        else if (l.startsWith(u"CODES="_s))
            info.codes = l.mid(6).toInt();
        else if (l.startsWith(u"FILES="_s))
            info.sources = l.mid(6).split(u' ', Qt::SkipEmptyParts);
    }
    info.present = info.month.isValid();
    return info;
}

std::optional<QString> saveData(const DataDir &dir, const Places &places, const DataInfo &info, bool withOffices)
{
    if (const auto failed = writeFileSafely(dir.file(QString::fromLatin1(kTownsFile)), townsText(places)))
        return failed;
    const QString offices = dir.file(QString::fromLatin1(kOfficesFile));
    // The offices' file is written when asked, or when it does not exist yet, so one is there
    // after any save, even if it holds no codes.
    if (withOffices || !QFileInfo::exists(offices)) {
        if (const auto failed = writeFileSafely(offices, officesText(places)))
            return failed;
    }
    // The MONTH, CODES and FILES lines are the keys readDataInfo looks for.
    const QString text = u"MONTH=%1\nCODES=%2\nFILES=%3\n"_s.arg(info.month.toString(u"yyyy-MM"_s))
                             .arg(info.codes)
                             .arg(info.sources.join(u' '));
    return writeFileSafely(dir.file(QString::fromLatin1(kInfoFile)), text.toUtf8());
}

} // namespace portome::postaldata

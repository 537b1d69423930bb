/*
 * Writes the card record as a spreadsheet file with one line per person and one column per season,
 * and reads such a file back as marks to import. marksCell and readMarksCell turn one season's
 * marks into a cell and back. recordCsvBytes writes the header, then the book's rows, then the
 * orphans. readRecordCsv finds the name, reading and year columns in the first line, then reads
 * each later record, skipping empty rows and listing the bad lines instead of stopping at them.
 */
#include "record/recordcsv.h"

#include "core/codec.h"
#include "core/recordio.h"
#include "csv/csvreader.h"
#include "record/recordlist.h"

#include <QRegularExpression>
#include <algorithm>
#include <map>

using namespace Qt::StringLiterals;

namespace portome::record {

namespace {

const QString kNameHeader = u"氏名"_s;
const QStringList kReadingHeaders = {u"よみ"_s, u"ふりがな"_s};

// The words a cell may spell its marks with, the longest first
struct Word {
    QString text;
    // A pointer to member, so a matched word sets its flag without a case per word.
    bool SeasonMarks::*mark;
};
// The order matters: the scan takes the first word that matches, so 寒中見舞い must come before 寒中 and
// 寒, and 出した before 出; with 出 first, "出した" would match 出 and then fail on した.
const Word kWords[] = {
    {u"寒中見舞い"_s, &SeasonMarks::kanchu}, {u"出した"_s, &SeasonMarks::sent},  {u"届いた"_s, &SeasonMarks::received},
    {u"喪中"_s, &SeasonMarks::mourning},     {u"寒中"_s, &SeasonMarks::kanchu},  {u"出"_s, &SeasonMarks::sent},
    {u"届"_s, &SeasonMarks::received},       {u"喪"_s, &SeasonMarks::mourning}, {u"寒"_s, &SeasonMarks::kanchu},
};

// A season column's header: the year, or 0
int seasonOfHeader(const QString &header)
{
    // " 2027 年 " gives 2027; "2027年度" or "27" give 0, and 0 never names a season.
    static const QRegularExpression year(u"^\\s*([0-9]{4})\\s*年?\\s*$"_s);
    const auto m = year.match(header);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// The address lines 2 and 3 without the full-width spaces that align them on
// the card
QString trimmedLine(const QString &line)
{
    qsizetype from = 0;
    // Leading full-width and ASCII spaces go first; trimmed then strips any other whitespace at
    // both ends.
    while (from < line.size() && (line[from] == u'　' || line[from] == u' '))
        ++from;
    return line.mid(from).trimmed();
}

} // namespace

// The marks always come in the order 出届喪寒, then the note: sent with note 転居 gives "出：転居"; empty
// marks give an empty cell, which reads back as empty marks.
QString marksCell(const SeasonMarks &m)
{
    QString out;
    if (m.sent)
        out += u'出';
    if (m.received)
        out += u'届';
    if (m.mourning)
        out += u'喪';
    if (m.kanchu)
        out += u'寒';
    if (!m.note.isEmpty())
        out += u'：' + m.note;
    return out;
}

std::optional<SeasonMarks> readMarksCell(const QString &cell)
{
    SeasonMarks m;
    // Splits at whichever colon, full-width or ASCII, comes first: "出:a：b" splits at ':' and its
    // note is "a：b".
    qsizetype colon = cell.indexOf(u'：');
    const qsizetype ascii = cell.indexOf(u':');
    if (colon < 0 || (ascii >= 0 && ascii < colon))
        colon = ascii;
    QString marks = colon < 0 ? cell : cell.left(colon);
    if (colon >= 0) // a note of one line, as the record keeps it (a cell may break lines)
        m.note = cell.mid(colon + 1).simplified();
    // These separators are removed anywhere in the marks part, not only between words.
    for (const QChar c : {u' ', u'　', u'・', u'、', u','})
        marks.remove(c);
    qsizetype at = 0;
    // A greedy scan: "出した届" reads 出した then 届, so sent and received; "出x" is not a cell; an empty
    // marks part gives empty marks.
    while (at < marks.size()) {
        const auto word = std::find_if(std::begin(kWords), std::end(kWords), [&](const Word &w) {
            return QStringView(marks).sliced(at).startsWith(w.text);
        });
        if (word == std::end(kWords))
            return std::nullopt;
        m.*(word->mark) = true;
        at += word->text.size();
    }
    return m;
}

QByteArray recordCsvBytes(const AddressBook &book, const CardRecord &record, int currentSeason)
{
    QList<int> seasons = record.seasons();
    // The current season gets a column even when nobody has a mark in it yet.
    if (!seasons.contains(currentSeason)) {
        seasons.append(currentSeason);
        std::sort(seasons.begin(), seasons.end());
    }
    QString out;
    QStringList header{kNameHeader, kReadingHeaders[0], u"〒番号"_s, u"住所１"_s, u"住所２"_s, u"住所３"_s};
    for (const int s : seasons)
        header << QString::number(s);
    writeRecord(out, header);

    const auto line = [&](const EntryKey &key, QStringList fields) {
        fields.prepend(key.reading);
        fields.prepend(key.name);
        for (const int s : seasons)
            fields << marksCell(record.marks(key, s));
        writeRecord(out, fields);
    };
    // The book's rows come first, in the order recordRows gives them; orphans follow with the
    // postal code and address fields left blank.
    for (const RecordRow &row : recordRows(book, record, currentSeason, RecordFilter::All)) {
        const AddressRecord &e = book.at(row.slot);
        line(row.key, {e.postalCode(), e.addressLine1().trimmed(), trimmedLine(e.addressLine2()),
                       trimmedLine(e.addressLine3())});
    }
    for (const EntryKey &key : record.orphans(book))
        line(key, {QString(), QString(), QString(), QString()});
    // names, readings and notes are the book's and the record's, which hold
    // only what code page 932 has
    return encodeCp932(out).value_or(QByteArray());
}

RecordCsv readRecordCsv(const QByteArray &bytes)
{
    RecordCsv out;
    const auto decoded = csv::decodeCsvText(bytes);
    if (!decoded) {
        out.failure = RecordCsvFailure::NotText;
        return out;
    }
    const QString &text = decoded->text;
    const LineIndex lines(text);

    // the header: its fields up to the first line end outside quotes
    QStringList header;
    {
        // The header is the text before the second line's start, or the whole text when there is
        // one line.
        const qsizetype end = lines.count() > 1 ? lines.start(1) : text.size();
        RecordReader line(text.left(end), QuoteRule::Doubled);
        Field f;
        while (!line.atEnd() && line.readField(f))
            header << fieldText(f).trimmed();
    }
    const qsizetype nameColumn = header.indexOf(kNameHeader);
    qsizetype readingColumn = -1;
    // よみ wins over ふりがな when the header has both.
    for (const QString &h : kReadingHeaders) {
        if (readingColumn < 0)
            readingColumn = header.indexOf(h);
    }
    if (nameColumn < 0 || readingColumn < 0) {
        out.failure = RecordCsvFailure::NoHeader;
        return out;
    }
    std::vector<std::pair<int, int>> seasonColumns; // column, season
    for (qsizetype c = 0; c < header.size(); ++c) {
        // Two columns with the same year are both read, but the season is listed once.
        if (const int s = seasonOfHeader(header[c])) {
            seasonColumns.emplace_back(int(c), s);
            if (!out.seasons.contains(s))
                out.seasons.append(s);
        }
    }
    std::sort(out.seasons.begin(), out.seasons.end());
    if (seasonColumns.empty()) {
        out.failure = RecordCsvFailure::NoSeason;
        return out;
    }

    RecordReader reader(text, QuoteRule::Doubled);
    // The data records start at the second line.
    reader.seek(lines.count() > 1 ? lines.start(1) : text.size());
    std::vector<Field> fields;
    const int count = int(header.size());
    while (!reader.atEnd()) {
        const qsizetype start = reader.position();
        // The 1-based line where the record starts, as reported in badLines.
        const int line = lines.lineOf(start) + 1;
        // Reads one record against the header's column count; any flaw marks the line bad.
        const RecordFlaw flaw = reader.readLineRecord(count, fields);
        bool ok = flaw == RecordFlaw::None;
        // a spreadsheet's empty row
        if (ok && std::all_of(fields.begin(), fields.end(), [](const Field &f) { return fieldText(f).trimmed().isEmpty(); }))
            continue;
        std::vector<ImportedMarks> read;
        if (ok) {
            const EntryKey key{fieldText(fields[size_t(nameColumn)]).trimmed(),
                               fieldText(fields[size_t(readingColumn)]).trimmed()};
            // A name is required; the reading may be empty.
            ok = !key.name.isEmpty();
            for (const auto &[column, season] : seasonColumns) {
                const auto marks = readMarksCell(fieldText(fields[size_t(column)]).trimmed());
                if (!marks) {
                    ok = false;
                    break;
                }
                read.push_back({key, season, *marks});
            }
        }
        // line is 1-based, so lines.start(line) is the physical line after the record's first one:
        // reading resumes there even if the bad record spanned several lines, and stops when there
        // is no such line.
        if (!ok) {
            out.badLines.append(line);
            if (line >= lines.count())
                break;
            reader.clearFlaw();
            reader.seek(lines.start(line));
            continue;
        }
        // A line counts only when every season cell read; a partly read line contributes no marks.
        ++out.people;
        out.marks.insert(out.marks.end(), read.begin(), read.end());
    }
    return out;
}

} // namespace portome::record

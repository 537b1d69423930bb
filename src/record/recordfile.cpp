/*
 * Turns a card record into file text and back, and reads and writes that file on disk. Saving
 * formats each entry's seasons as eight-field lines, encodes them to code page 932 and passes the
 * bytes to a safe save. Loading reads the whole file, decodes it and parses it, then merges the
 * lines that failed either step into one sorted, 1-based list. A bad line is left out and the rest
 * is still read, so a partly damaged file gives a partial record plus the numbers of the lines
 * dropped.
 */
#include "record/recordfile.h"

#include "core/codec.h"
#include "core/recordio.h"
#include "core/safesave.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace portome::record {

namespace {

// The fields are name, reading, season, the four marks and the note; parseCardRecord indexes
// fields 0 to 7 on this count.
constexpr int kFields = 8;
const QString kMark = u"○"_s;

QString mark(bool on)
{
    return on ? kMark : QString();
}

// A mark field reads as set when it holds anything but spaces.
bool marked(const Field &f)
{
    return !fieldText(f).trimmed().isEmpty();
}

} // namespace

QString formatEntryLines(const EntryKey &key, const CardRecord::Seasons &seasons)
{
    QString out;
    for (const auto &[season, m] : seasons) {
        // Writes one line per season, in the order the Seasons container yields them, with the
        // season as a plain number such as 2027.
        writeRecord(out, QStringList{key.name, key.reading, QString::number(season), mark(m.sent), mark(m.received),
                                     mark(m.mourning), mark(m.kanchu), m.note});
    }
    return out;
}

QString formatCardRecord(const CardRecord &record)
{
    QString out;
    for (const auto &[key, seasons] : record.entries())
        out += formatEntryLines(key, seasons);
    return out;
}

ParsedRecord parseCardRecord(const QString &text)
{
    ParsedRecord out;
    const LineIndex lines(text);
    RecordReader reader(text);
    std::vector<Field> fields;
    while (!reader.atEnd()) {
        const qsizetype start = reader.position();
        const RecordFlaw flaw = reader.readLineRecord(kFields, fields);
        bool ok = flaw == RecordFlaw::None;
        int season = 0;
        if (ok) {
            season = fieldText(fields[2]).toInt(&ok);
            // A line counts only with a whole-number season of four digits and a non-empty name.
            // For example, "2027" passes and "27" fails. An empty reading is allowed.
            ok = ok && season >= 1000 && season <= 9999 && !fieldText(fields[0]).isEmpty();
        }
        if (!ok) {
            // the line is left out and reading goes on at the next one
            const int line = lines.lineOf(start);
            out.badLines.append(line + 1);
            // On the last line there is no next line to seek to, so reading stops there.
            if (line + 1 >= lines.count())
                break;
            reader.clearFlaw();
            // Reading resumes at the start of the following line, however much of this one the
            // reader had consumed.
            reader.seek(lines.start(line + 1));
            continue;
        }
        SeasonMarks m{marked(fields[3]), marked(fields[4]), marked(fields[5]), marked(fields[6]),
                      fieldText(fields[7])};
        out.record.set({fieldText(fields[0]), fieldText(fields[1])}, season, m);
    }
    return out;
}

namespace {
LoadedRecord loadRecordFile(const QString &path)
{
    LoadedRecord out;
    if (!pathExists(path))
        return out;
    QString cause;
    const auto bytes = readWholeFile(path, &cause, kMaxRecordBytes);
    if (!bytes) {
        out.failure = cause;
        return out;
    }
    const DecodedLines decoded = decodeCp932Lines(*bytes);
    ParsedRecord parsed = parseCardRecord(decoded.text);
    out.record = std::move(parsed.record);
    out.badLines = parsed.badLines;
    // Decoding failures are 0-based and are added once each, so a line that is both undecodable
    // and unparsable is listed a single time. The sort puts the merged list in line order.
    for (const DecodedLines::Bad &bad : decoded.bad) {
        if (!out.badLines.contains(bad.line + 1))
            out.badLines.append(bad.line + 1);
    }
    std::sort(out.badLines.begin(), out.badLines.end());
    return out;
}
} // namespace

LoadedRecord loadCardRecord(const DataDir &dir)
{
    LoadedRecord out = loadRecordFile(dir.file(QString::fromLatin1(kRecordFile)));
    // For an absent file, loadRecordFile returns an empty record with no failure; this flag is
    // what tells that case apart from an empty file that is present.
    out.missing = !pathExists(dir.file(QString::fromLatin1(kRecordFile)));
    return out;
}

LoadedRecord loadCardRecordBackup(const DataDir &dir)
{
    LoadedRecord out = loadRecordFile(dir.file(QString::fromLatin1(kRecordBackupFile)));
    out.missing = !pathExists(dir.file(QString::fromLatin1(kRecordBackupFile)));
    return out;
}

std::optional<QString> saveCardRecord(const DataDir &dir, const CardRecord &record, bool keepDamaged)
{
    QString unwritable;
    const auto bytes = encodeCp932(formatCardRecord(record), &unwritable);
    // A character that code page 932 cannot hold stops the save before anything is written; the
    // cause names those characters.
    if (!bytes)
        return unwritableCharsCause(unwritable);
    return saveCardRecordBytes(dir, *bytes, keepDamaged);
}

std::optional<QString> saveCardRecordBytes(const DataDir &dir, const QByteArray &bytes, bool keepDamaged)
{
    const QString path = dir.file(QString::fromLatin1(kRecordFile));
    // With keepDamaged, an existing file is set aside under the .BAD name instead of taking the
    // backup's place; without an existing file, the usual safe save with backup runs.
    if (keepDamaged && pathExists(path))
        return replaceKeepingOld(path, bytes, dir.file(QString::fromLatin1(kDamagedRecordFile))).failure;
    return writeFileSafely(path, bytes, dir.file(QString::fromLatin1(kRecordBackupFile)));
}

} // namespace portome::record

#pragma once
// The card record's file, PORTOME0.REC beside the book: code page 932 and
// the book's record syntax, one line per entry and season, in key order:
//   "name","reading","2027","○","","","","転居"
// (the season as its four-digit year, then 出した, 届いた, 喪中 and 寒中 as
// 「○」 or nothing, then the note). Written through the safe save, the file
// as it was kept as PORTOME0.REC.OLD.
#include "core/datadir.h"
#include "record/cardrecord.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace portome::record {

inline constexpr const char *kRecordFile = "PORTOME0.REC";
inline constexpr const char *kRecordBackupFile = "PORTOME0.REC.OLD";
// A file with lines the program cannot read is kept under this name (then
// .1, .2, …) when a sound one is written.
inline constexpr const char *kDamagedRecordFile = "PORTOME0.REC.BAD";
// Larger than 1500 entries over a hundred seasons with notes; a file past it
// is not the program's.
inline constexpr qint64 kMaxRecordBytes = 16 * 1024 * 1024;

QString formatCardRecord(const CardRecord &record);
// The lines of one entry, as formatCardRecord writes them.
QString formatEntryLines(const EntryKey &entry, const CardRecord::Seasons &seasons);

struct ParsedRecord {
    CardRecord record;
    QList<int> badLines; // 1-based: lines the program cannot have written, left out
};
ParsedRecord parseCardRecord(const QString &text);

struct LoadedRecord {
    CardRecord record;
    QList<int> badLines;
    std::optional<QString> failure; // the file is there but cannot be read
    bool missing = false;           // there is no such file: an empty record

    // read whole, with something in it: a backup worth offering
    bool sound() const { return !missing && !failure && badLines.isEmpty() && !record.isEmpty(); }
    bool damaged() const { return failure || !badLines.isEmpty(); }
};
LoadedRecord loadCardRecord(const DataDir &dir);
// PORTOME0.REC.OLD, read the same way.
LoadedRecord loadCardRecordBackup(const DataDir &dir);
// The cause of a failure (memory and the file stay as they were). A
// damaged file is kept as PORTOME0.REC.BAD(.n) rather than as the backup.
std::optional<QString> saveCardRecord(const DataDir &dir, const CardRecord &record, bool keepDamaged = false);
// The same for the file's bytes, already encoded.
std::optional<QString> saveCardRecordBytes(const DataDir &dir, const QByteArray &bytes, bool keepDamaged);

} // namespace portome::record

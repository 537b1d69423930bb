#pragma once
// The card record as the program keeps it beside the book: read once at
// start, every change saved at once, like the book. It follows the book
// through the document's signals: an entry renamed in the program takes its
// record with it. Qt Core only.
#include "core/document.h"
#include "record/recordcsv.h"
#include "record/recordfile.h"

#include <QByteArray>
#include <QObject>
#include <map>
#include <set>

namespace portome::record {

class RecordKeeper : public QObject {
    Q_OBJECT
public:
    explicit RecordKeeper(Document &document);

    // Reads PORTOME0.REC; what could not be read is the caller's to tell.
    // A file that could not be read whole is kept aside (PORTOME0.REC.BAD)
    // at the first save rather than becoming the backup.
    LoadedRecord load();
    // Starts from the backup instead (read by loadCardRecordBackup): the
    // file is written from it at once, a damaged one kept aside, the backup
    // left as it is. The cause of a failure (the record is then the
    // backup's in memory).
    std::optional<QString> startFromBackup(const LoadedRecord &backup);
    const CardRecord &record() const { return record_; }
    bool holds(const AddressRecord &entry) const { return record_.holds(keyOf(entry)); }

    // Edits, each saved at once; the cause of a failed save (the change
    // stays in memory and goes out with the next save).
    std::optional<QString> set(const EntryKey &entry, int season, const SeasonMarks &marks);
    std::optional<QString> drop(const EntryKey &entry);
    // Marks read back from a spreadsheet file, saved once.
    std::optional<QString> setAll(const std::vector<ImportedMarks> &marks);
    // Cards printed: each entry marked 出した in the season (or, for cards
    // of 寒中見舞い, 寒中), saved once.
    enum class Card { NewYear, Kanchu };
    std::optional<QString> markSent(const std::vector<EntryKey> &entries, int season, Card card = Card::NewYear);

signals:
    // A change that followed the book could not be saved.
    void saveFailed(const QString &cause);
    // The record changed and was saved.
    void changed();

private:
    void entryChanged(int slot, const AddressRecord &before);
    std::optional<QString> save();

    Document &document_;
    CardRecord record_;
    // each entry's lines as the file holds them, encoded; an entry changed
    // since is encoded anew at the next save, the others are copied
    std::map<EntryKey, QByteArray> encoded_;
    std::set<EntryKey> changed_;
    bool damaged_ = false; // the file read had lines left out: kept aside at the next save
};

} // namespace portome::record

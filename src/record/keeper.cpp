/*
 * Holds the card record in memory and rewrites the whole file after every edit. Each edit changes
 * record_, adds the touched keys to changed_ and calls save. save takes the bytes of untouched
 * entries from encoded_ and encodes anew only the changed ones. load and startFromBackup clear
 * both caches, so the save after them encodes every entry.
 */
#include "record/keeper.h"

#include "core/codec.h"

namespace portome::record {

RecordKeeper::RecordKeeper(Document &document) : document_(document)
{
    connect(&document_, &Document::entryChanged, this, &RecordKeeper::entryChanged);
}

LoadedRecord RecordKeeper::load()
{
    LoadedRecord loaded = loadCardRecord(document_.dir);
    record_ = loaded.record;
    // Stays true until a save succeeds, so the damaged file is kept aside at that save.
    damaged_ = loaded.damaged();
    encoded_.clear();
    changed_.clear();
    return loaded;
}

std::optional<QString> RecordKeeper::startFromBackup(const LoadedRecord &backup)
{
    record_ = backup.record;
    encoded_.clear();
    changed_.clear();
    return save();
}

std::optional<QString> RecordKeeper::set(const EntryKey &entry, int season, const SeasonMarks &marks)
{
    record_.set(entry, season, marks);
    changed_.insert(entry);
    return save();
}

std::optional<QString> RecordKeeper::drop(const EntryKey &entry)
{
    // No record for the entry: nothing to save, no failure.
    if (!record_.holds(entry))
        return std::nullopt;
    record_.remove(entry);
    changed_.insert(entry);
    return save();
}

std::optional<QString> RecordKeeper::setAll(const std::vector<ImportedMarks> &marks)
{
    for (const ImportedMarks &m : marks) {
        record_.set(m.entry, m.season, m.marks);
        changed_.insert(m.entry);
    }
    return save();
}

std::optional<QString> RecordKeeper::markSent(const std::vector<EntryKey> &entries, int season, Card card)
{
    for (const EntryKey &entry : entries) {
        SeasonMarks m = record_.marks(entry, season);
        (card == Card::Kanchu ? m.kanchu : m.sent) = true;
        record_.set(entry, season, m);
        changed_.insert(entry);
    }
    return save();
}

void RecordKeeper::entryChanged(int slot, const AddressRecord &before)
{
    // before is the entry as it was; the slot now holds it as changed. Only an entry that has a
    // record moves it.
    const EntryKey from = keyOf(before), to = keyOf(document_.book.at(slot));
    if (from == to || !record_.holds(from))
        return;
    record_.rename(from, to);
    // Both keys are marked: from leaves the record, and to may now hold merged seasons that need
    // encoding anew.
    changed_.insert(from);
    changed_.insert(to);
    if (const auto failed = save())
        emit saveFailed(*failed);
}

std::optional<QString> RecordKeeper::save()
{
    // the file's bytes: entries unchanged since the last save as they were
    // encoded then, so that a mark costs the writing of the file, not the
    // encoding of all of it
    for (const EntryKey &key : changed_)
        encoded_.erase(key);
    QByteArray bytes;
    QString unwritable;
    for (const auto &[key, seasons] : record_.entries()) {
        auto it = encoded_.find(key);
        if (it == encoded_.end()) {
            QString missing;
            const auto lines = encodeCp932(formatEntryLines(key, seasons), &missing);
            // An entry with characters code page 932 lacks is skipped; all such characters are
            // gathered and nothing is written, while changed_ keeps its keys for the next try.
            if (!lines) {
                unwritable += missing;
                continue;
            }
            it = encoded_.emplace(key, *lines).first;
        }
        bytes += it->second;
    }
    if (!unwritable.isEmpty())
        return unwritableCharsCause(unwritable);
    const auto failed = saveCardRecordBytes(document_.dir, bytes, damaged_);
    // On failure changed_ and damaged_ stay as they were, so the next save re-encodes the same
    // entries and still keeps a damaged file aside.
    if (!failed) {
        damaged_ = false;
        changed_.clear();
        emit changed();
    }
    return failed;
}

} // namespace portome::record

#include "record/keeper.h"

namespace portome::record {

RecordKeeper::RecordKeeper(Document &document) : document_(document)
{
    connect(&document_, &Document::entryChanged, this, &RecordKeeper::entryChanged);
}

LoadedRecord RecordKeeper::load()
{
    LoadedRecord loaded = loadCardRecord(document_.dir);
    record_ = loaded.record;
    damaged_ = !loaded.badLines.isEmpty();
    return loaded;
}

std::optional<QString> RecordKeeper::set(const EntryKey &entry, int season, const SeasonMarks &marks)
{
    record_.set(entry, season, marks);
    return save();
}

std::optional<QString> RecordKeeper::drop(const EntryKey &entry)
{
    if (!record_.holds(entry))
        return std::nullopt;
    record_.remove(entry);
    return save();
}

std::optional<QString> RecordKeeper::markSent(const std::vector<EntryKey> &entries, int season)
{
    for (const EntryKey &entry : entries) {
        SeasonMarks m = record_.marks(entry, season);
        m.sent = true;
        record_.set(entry, season, m);
    }
    return save();
}

void RecordKeeper::entryChanged(int slot, const AddressRecord &before)
{
    const EntryKey from = keyOf(before), to = keyOf(document_.book.at(slot));
    if (from == to || !record_.holds(from))
        return;
    record_.rename(from, to);
    if (const auto failed = save())
        emit saveFailed(*failed);
}

std::optional<QString> RecordKeeper::save()
{
    const auto failed = saveCardRecord(document_.dir, record_, damaged_);
    if (!failed)
        damaged_ = false;
    return failed;
}

} // namespace portome::record

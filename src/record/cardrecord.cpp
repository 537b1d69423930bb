/*
 * Keeps each entry's marks in a map ordered by key, holding a map from season to marks, so entries
 * come out in key order and seasons ascending. set never stores marks that say nothing: it erases
 * that season and drops an entry left with none, so holds and orphans only see entries that carry
 * a mark. rename moves an entry's seasons onto another key, keeping any season the target already
 * has.
 */
#include "record/cardrecord.h"

#include <set>

namespace portome::record {

EntryKey keyOf(const AddressRecord &entry)
{
    return {entry.name(), entry.reading()};
}

SeasonMarks CardRecord::marks(const EntryKey &entry, int season) const
{
    const auto e = entries_.find(entry);
    if (e == entries_.end())
        return {};
    const auto s = e->second.find(season);
    return s == e->second.end() ? SeasonMarks{} : s->second;
}

void CardRecord::set(const EntryKey &entry, int season, SeasonMarks marks)
{
    // Replaced before the emptiness check, so a note of quotes alone still counts as a note.
    marks.note.replace(u'"', u'＂');
    if (marks.isEmpty()) {
        const auto e = entries_.find(entry);
        if (e == entries_.end())
            return;
        e->second.erase(season);
        if (e->second.empty())
            entries_.erase(e);
        return;
    }
    // operator[] creates the entry and the season as needed.
    entries_[entry][season] = std::move(marks);
}

void CardRecord::rename(const EntryKey &from, const EntryKey &to)
{
    if (from == to)
        return;
    const auto e = entries_.find(from);
    if (e == entries_.end())
        return;
    // The seasons are moved out before the erase, which invalidates e; try_emplace then leaves any
    // season the target already holds untouched.
    Seasons moved = std::move(e->second);
    entries_.erase(e);
    Seasons &target = entries_[to];
    for (auto &[season, marks] : moved)
        target.try_emplace(season, std::move(marks));
}

void CardRecord::remove(const EntryKey &entry)
{
    entries_.erase(entry);
}

std::vector<EntryKey> CardRecord::orphans(const AddressBook &book) const
{
    std::set<EntryKey> present;
    // Slots run from 1 to entryCount inclusive.
    for (int slot = 1; slot <= book.entryCount; ++slot)
        present.insert(keyOf(book.at(slot)));
    std::vector<EntryKey> out;
    for (const auto &[key, seasons] : entries_) {
        if (!present.count(key))
            out.push_back(key);
    }
    return out;
}

QList<int> CardRecord::seasons() const
{
    std::set<int> all;
    for (const auto &[key, seasons] : entries_)
        for (const auto &[season, marks] : seasons)
            all.insert(season);
    return QList<int>(all.begin(), all.end());
}

} // namespace portome::record

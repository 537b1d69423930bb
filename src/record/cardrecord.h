#pragma once
// The record of New Year's cards: for each entry and season whether a card
// was sent and whether one came, whether the household is in mourning (no
// New Year's card that season) and whether a 寒中見舞い went, with a short
// note. Any number of seasons. An entry is known by its name and reading,
// which the input rules keep unique in a book; a record whose entry is gone
// is kept, never dropped on its own, and belongs to an entry of that name
// and reading again when one appears.
#include "core/addressbook.h"

#include <QList>
#include <QString>
#include <compare>
#include <map>
#include <vector>

namespace portome::record {

struct SeasonMarks {
    bool sent = false;     // 出した
    bool received = false; // 届いた
    bool mourning = false; // 喪中
    bool kanchu = false;   // 寒中見舞いを出した
    QString note;          // e.g. 転居

    bool isEmpty() const { return !sent && !received && !mourning && !kanchu && note.isEmpty(); }
    friend bool operator==(const SeasonMarks &, const SeasonMarks &) = default;
};

struct EntryKey {
    QString name;
    QString reading;
    friend auto operator<=>(const EntryKey &a, const EntryKey &b)
    {
        if (const auto c = QString::compare(a.name, b.name); c != 0)
            return c <=> 0;
        return QString::compare(a.reading, b.reading) <=> 0;
    }
    friend bool operator==(const EntryKey &, const EntryKey &) = default;
};

EntryKey keyOf(const AddressRecord &entry);

class CardRecord {
public:
    using Seasons = std::map<int, SeasonMarks>;

    // The marks of an entry in a season; empty ones when there are none.
    SeasonMarks marks(const EntryKey &entry, int season) const;
    // Sets them; marks that say nothing remove the season from the entry. A
    // double quote in the note becomes ＂ (the file's fields hold none).
    void set(const EntryKey &entry, int season, SeasonMarks marks);
    bool holds(const EntryKey &entry) const { return entries_.count(entry) != 0; }
    // An entry renamed: its seasons go with it. Where the new name already
    // has marks for a season (an old record offered back), those stay.
    void rename(const EntryKey &from, const EntryKey &to);
    // Drops an entry's record (after the user agreed, when its entry goes).
    void remove(const EntryKey &entry);
    // The records whose entry the book does not hold, in key order.
    std::vector<EntryKey> orphans(const AddressBook &book) const;
    // Every season that holds a mark, ascending.
    QList<int> seasons() const;
    // The entries and their seasons, in key order.
    const std::map<EntryKey, Seasons> &entries() const { return entries_; }
    bool isEmpty() const { return entries_.empty(); }
    friend bool operator==(const CardRecord &, const CardRecord &) = default;

private:
    std::map<EntryKey, Seasons> entries_;
};

} // namespace portome::record

#pragma once
// The addressees open in the postcard preview, built from one list of the
// address book through a working file, or filled by the CSV import.
#include "core/addressbook.h"
#include "core/datadir.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace portome {

// Where a preview's list came from, and so where its closing returns to.
enum class ListOrigin {
    PrintMenu,
    SearchWindow,
    CsvImport,
    CardRecord, // the record window's filter: it stays open behind the preview
};

// Which list of the address book: 0 all, 1 New Year's cards, 2 gifts,
// 3 to 5 the user columns 1 to 3.
enum class ListKind : int { All = 0, NewYear = 1, Gift = 2, User1 = 3, User2 = 4, User3 = 5 };

// True when the entry belongs to the list kind.
bool inList(const AddressRecord &r, ListKind kind);

struct WorkingEntry {
    QString postalCode;
    QString addressLine1;
    QString addressLine2;
    QString addressLine3;
    QString name;
    std::int16_t bookSlot = 0;
    QString reading;
    QString jointName; // imported lists only
    friend bool operator==(const WorkingEntry &, const WorkingEntry &) = default;
};

// What the open postcard preview has changed of its list.
enum class ListChange {
    None,
    Book,         // the address book, from a search-window list: the lists are stale
    ImportedList, // the imported list: saving it is offered when the preview closes
};

struct WorkingList {
    std::vector<WorkingEntry> entries;
    int current = 0;
    ListOrigin origin = ListOrigin::PrintMenu;
    int startPosition = 0;
    QString title;
    // what the preview changed; the preview's closing settles it (clear()
    // leaves it alone)
    ListChange change = ListChange::None;

    int count() const { return int(entries.size()); }
    // The entry at current; null when current is outside the list.
    WorkingEntry *currentEntry()
    {
        return current >= 0 && current < count() ? &entries[size_t(current)] : nullptr;
    }
    const WorkingEntry *currentEntry() const { return const_cast<WorkingList *>(this)->currentEntry(); }
    void clear()
    {
        entries.clear();
        current = 0;
        startPosition = 0;
        origin = ListOrigin::PrintMenu;
    }
};

// The working file a build uses: PORTM01.$$$ for the print menu's whole
// list, PORTM02.$$$ for every other build.
enum class WorkFile { Whole, Other };

struct SearchHandover {
    int slot = 0;        // the entry shown in the search window's detail panel
    int selectedRow = -1; // the row selected in its list, -1 for none
};

// Writes the working file, reads it back and sorts it into list.entries.
// Sets startPosition on the search window path. Returns the cause of a file
// failure (the list is then left empty).
std::optional<QString> buildWorkingList(const DataDir &dir, AddressBook &book, ListKind kind,
                                        WorkFile file, WorkingList &list,
                                        const std::optional<SearchHandover> &handover = {});

// The entries of one list kind in the order a build gives them, built in
// memory without a working file: for output that must leave the data
// directory alone. The postal codes of book are mended as a build mends
// them (in this copy of the book only).
std::vector<WorkingEntry> listEntries(AddressBook &book, ListKind kind);

// Sorts by reading in the one Japanese order the whole program shares;
// equal readings keep their order.
void sortWorkingList(std::vector<WorkingEntry> &entries);

} // namespace portome

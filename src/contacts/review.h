#pragma once
// What reading a contact file would do to the book, before anything does:
// each contact as 追加 (not in the book), 同じ (there already with the same
// name, reading and address), 更新 (same name and reading, another address
// or phone) or 要確認 (a reading or address missing, a box's rule refused
// something), with the entry it would make; and the merge of the ones the
// user keeps checked. Qt Core only.
#include "contacts/contactentry.h"
#include "core/addressbook.h"

#include <vector>

namespace portome::contacts {

enum class ReviewKind { Add, Same, Update, Check };

// The kind as the review window and `portome --contacts` write it.
QString kindText(ReviewKind kind);

struct ReviewItem {
    Contact contact;
    ContactEntry made;    // the entry as the contact makes it
    ReviewKind kind = ReviewKind::Check;
    int slot = 0;         // Same, Update: the entry of the book it matches
    AddressRecord merged; // Update: the book's entry with the contact's address and phones
    QStringList reasons;  // Check: why, for the user
    bool checked = false; // 追加 and 更新 are, by default
    QString typedReading; // a reading the user typed for a contact without one
};

// The review of the contacts against the book; address and typedReading of
// an item may then be changed by the user and the item judged again.
std::vector<ReviewItem> reviewContacts(const std::vector<Contact> &contacts, const AddressBook &book);
// Judges one item again after the user picked another address or typed a
// reading (the other items are looked at for a second contact of the same
// name and reading).
void judge(ReviewItem &item, int address, const AddressBook &book, const std::vector<ReviewItem> &all, size_t self);

// Whether the item can be merged as it is: an entry needs a name and a
// reading, an update a change.
bool canMerge(const ReviewItem &item);

struct Merge {
    std::vector<AddressRecord> added;                  // in review order
    std::vector<std::pair<int, AddressRecord>> replaced; // slot, the entry after
    int notAdded = 0; // checked contacts beyond the book's last free slot
};
// The checked items that can be merged; new entries only as long as the
// book has room (1500 entries); newYear: new entries get the New Year's mark.
Merge mergeOf(const std::vector<ReviewItem> &items, const AddressBook &book, bool newYear);

// How many new entries the book still takes.
int roomForEntries(const AddressBook &book);

} // namespace portome::contacts

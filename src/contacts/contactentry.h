#pragma once
// From a contact to an entry of the book: the name 「姓　名」, the reading in
// hiragana, the postal code as 123-4567, the address in Japanese order over
// the three lines by the postal lookup's rule with the building on a line
// of its own where it fits, the first phone as TEL and a fax as FAX, the
// note as the memo. Each box's text then goes through the box's input rule
// exactly as if it were typed: conversions silently, refusals kept to be
// shown with the contact. Qt Core only.
#include "contacts/contact.h"
#include "core/addressbook.h"

#include <QStringList>

namespace portome::contacts {

// The address a contact's entry takes when the user picks none: the first
// home address, else the first other one, else the first work address; -1
// for a contact without one.
int defaultAddress(const Contact &contact);

// How an address reads before it is broken over the lines: region, city,
// street and the building, as one text; for the review's choice of address.
QString addressText(const PostalAddress &address);

struct ContactEntry {
    AddressRecord entry;
    QStringList refusals; // the input rules' warnings, in box order, each once
    int address = -1;     // the contact's address the entry took, -1 for none
    bool hasReading() const { return !entry.reading().isEmpty(); }
    bool hasName() const { return !entry.name().isEmpty(); }
    bool hasAddress() const { return !entry.addressLine1().isEmpty(); }
};

// address: the contact's address to take, -1 for the default one.
// typedReading: a reading the user typed for it (overrides the file's).
ContactEntry contactEntry(const Contact &contact, int address = -1, const QString &typedReading = {});

} // namespace portome::contacts

#pragma once
// The book, or a list of it, as one vCard 3.0 file that phones import:
// UTF-8, CR LF, lines folded at 75 bytes. Each entry gives N and FN, its
// reading as X-PHONETIC-LAST-NAME / X-PHONETIC-FIRST-NAME and SORT-STRING
// (so that phones sort by it), one home ADR with the postal code and the
// address lines as the lines of its street, TEL, FAX and NOTE. The joint
// name and the list marks are the book's own and stay in it. Qt Core only.
#include "core/addressbook.h"
#include "core/workinglist.h"

#include <QByteArray>
#include <vector>

namespace portome::contacts {

QByteArray vCardsOf(const std::vector<AddressRecord> &entries);

// The entries of one list of the book, in its reading order.
std::vector<AddressRecord> listRecords(const AddressBook &book, ListKind kind);

} // namespace portome::contacts

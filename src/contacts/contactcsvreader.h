#pragma once
// Reading the contact CSV files of contact services, known by their header
// row: Google Contacts' export (First Name, Phonetic Last Name, Address 1 -
// Street …), Google's older export (Given Name, Family Name Yomi …) and
// Outlook's (Home Street, Business Postal Code, Mobile Phone …). Columns are
// found by name, in any order; UTF-8 with or without its byte-order mark or
// code page 932; quotes doubled inside quoted fields, which may hold commas
// and line breaks. Qt Core only.
#include "contacts/contact.h"

#include <QByteArray>

namespace portome::contacts {

// The contacts of the file, one per row that holds anything; a row that
// cannot be read is named in damaged and the rows after it are read.
// Unknown, with nothing read, when the header is none of the three.
ReadContacts readContactCsv(const QByteArray &bytes);

} // namespace portome::contacts

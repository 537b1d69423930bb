#pragma once
// A contact file of any kind the program knows, recognised by what it holds
// rather than by its name: phones and services name their exports freely
// (contacts.vcf, 連絡先.csv, 00001.vcf, export.txt). Qt Core only.
#include "contacts/contact.h"

#include <QByteArray>

namespace portome::contacts {

// A vCard file (BEGIN:VCARD first, after a UTF-8 byte-order mark and blank
// lines, in any case) through readVCards, else a contact CSV file known by
// its header through readContactCsv; format Unknown, with nothing read, for
// anything else.
ReadContacts readContacts(const QByteArray &bytes);

} // namespace portome::contacts

/*
 * Chooses a reader for a contact file by looking at its first non-blank line: the vCard marker
 * there sends it to readVCards, and anything else goes to readContactCsv.
 */
#include "contacts/readcontacts.h"

#include "contacts/contactcsvreader.h"
#include "contacts/vcardreader.h"

namespace portome::contacts {

namespace {

// True when the first line that holds anything is BEGIN:VCARD
bool startsAsVCard(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    qsizetype p = 0;
    const qsizetype n = bytes.size();
    // Blank lines and spaces are skipped before the marker, and trimmed() drops trailing spaces,
    // so "begin:vcard  " still matches.
    while (p < n && (bytes[p] == '\r' || bytes[p] == '\n' || bytes[p] == ' ' || bytes[p] == '\t'))
        ++p;
    qsizetype end = p;
    while (end < n && bytes[end] != '\r' && bytes[end] != '\n')
        ++end;
    return bytes.sliced(p, end - p).trimmed().compare("BEGIN:VCARD", Qt::CaseInsensitive) == 0;
}

} // namespace

ReadContacts readContacts(const QByteArray &bytes)
{
    return startsAsVCard(bytes) ? readVCards(bytes) : readContactCsv(bytes);
}

} // namespace portome::contacts

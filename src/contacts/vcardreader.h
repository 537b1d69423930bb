#pragma once
// Reading vCard files as phones and contact services write them: versions
// 2.1 (Japanese phones: Shift_JIS, quoted-printable, readings in
// SOUND;X-IRMC-N), 3.0 (iPhone, Android, Google) and 4.0. What a card says
// about the name, its reading, the addresses, the telephone numbers, the
// organisation and the note is decoded to text and kept as the file gives
// it; everything else (photos, e-mail, birthdays, labels of groups) is
// passed over. Qt Core only.
#include "contacts/contact.h"

#include <QByteArray>

namespace portome::contacts {

// The cards of a file, in order; a card that cannot be read (no END:VCARD, a
// line that is no property, a value whose bytes are no text) is named in
// damaged and the cards after it are read. The format is the first card's
// VERSION (3.0 where it has none); Unknown, with nothing read, when the
// bytes hold no BEGIN:VCARD at all.
ReadContacts readVCards(const QByteArray &bytes);

} // namespace portome::contacts

#pragma once
// The layout of one addressee and the sender onto a postcard. All pure: the
// preview window applies the texts and fonts, shows the messages and keeps
// the mouse pointer.
#include "core/card.h"
#include "core/senders.h"
#include "core/addressbook.h"
#include "core/workinglist.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace portome {

// Working capacities of the composition, in characters.
inline constexpr int kRecipientTextCapacity = 40; // address line, name, joint name, company part
inline constexpr int kPostalCodeCapacity = 20;
inline constexpr int kSenderAddressCapacity = 20;
inline constexpr int kSenderNameCapacity = 40;

// The cells of each of the two name columns of a card.
inline constexpr int kNameColumnCells = 8;

// The number the error box of a text longer than its capacity shows.
inline constexpr int kTooLongCode = 9;

// The message of a company name too long to split.
inline const QString kCompanyNameTooLong =
    QStringLiteral("誠に申し訳ございませんが、会社名は現在14文字までしかサポートしておりません！");

// Lines a short name up above its honorific: removes a leading space of a
// long name (and the first character of the joint name with it), or appends
// one "　" to a short name (and to the joint name).
void fitNameToHonorific(QString &name, QString &jointName, int honorificCode);

// The seven boxes of a postal code in full-width digits. Only the 4th
// character is tested for a separator.
PostalBoxes postalBoxes(const QString &postalCode);

// The joint name of a working entry: its own for an imported list, else the
// one of the address book entry it was copied from.
QString resolveJointName(const WorkingEntry &entry, ListOrigin origin, const AddressBook &book);

// The font a postcard starts with, as a position of fonts: the saved one,
// else ＭＳ 明朝, else VFONT, else the first.
int startingFontIndex(const QStringList &fonts, const QString &saved);

// The font of the text columns: for a font whose name holds "Ｐ" its
// companion without it, when the list has one; else the chosen font itself.
// Empty when fontIndex is not a position of fonts.
QString pickColumnFont(const QStringList &fonts, int fontIndex);

// Rebuilds the recipient half of card from entry, its resolved joint name and
// style. A text longer than its capacity fails (TooLong); the recipient
// half is then left empty, so that no name stands under another's address.
ComposeResult composeRecipient(const WorkingEntry &entry, const QString &jointName,
                               const AddresseeStyle &style, const QString &longVowelMark,
                               const QStringList &fonts, int fontIndex, ComposedCard &card);

// Rebuilds the sender half of card, the postal code where the sender mode
// says. A text longer than its capacity fails (TooLong) and leaves the
// sender half empty.
ComposeResult composeSender(const SenderRecord &sender, SenderMode senderMode,
                            const QString &longVowelMark, const QStringList &fonts,
                            int fontIndex, ComposedCard &card);

// Splits a company name into the two name columns of style (companyPart1,
// companyPart2 and both suffixes); the caller then composes the recipient.
// Refuses a name of more than 14 characters: returns the message to show
// (OK button, no icon) and changes nothing.
std::optional<QString> splitCompanyName(const QString &name, AddresseeStyle &style);

} // namespace portome

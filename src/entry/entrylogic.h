#pragma once
// The entry window's rules that need no window: blank boxes, the same-name
// rule, deleting a slot, the user columns' default names, and how the search
// window's list and caption follow a change. Qt Core only.
#include "core/addressbook.h"
#include "core/settings.h"

#include <QString>
#include <array>
#include <optional>

namespace portome {

// The name of user column 1 to 3 while it is not in use: "（ユーザー設定k）"
// with a half-width digit.
QString defaultColumnName(int column);
inline bool columnInUse(const Settings &s, int column)
{
    return s.checkColumnInUse(column - 1);
}

// The names the user columns had before their latest rename or reset in
// this run ([0] for column 1); empty until then.
using PreviousColumnNames = std::array<QString, 3>;

// A name, reading or joint name box holding only 1 to 8 full-width spaces
// counts as empty: such a text becomes the empty text, any other stays.
QString withoutBlankRun(const QString &text);

// The first slot from 0 to entryCount, other than exceptSlot, whose name and
// reading are exactly these; -1 when there is none.
int sameNameSlot(const AddressBook &book, const QString &name, const QString &reading,
                 int exceptSlot = -1);


// The search window's list as the entry window sees it.
struct ShownList {
    QString caption;
    int count = 0; // items in the list
};

// True when the list shown is that of a user column reset while the entry
// window was open: its caption shows the column's former name with the
// list's count and the column is back at its default name.
bool showsStaleUserList(const ShownList &shown, const Settings &s, const PreviousColumnNames &previous);

// After a change of an entry: the title the list is captioned with from now
// on when the entry no longer belongs to the list shown; nullopt when it
// stays in it.
std::optional<QString> titleLeftByChange(const ShownList &shown, const Settings &s,
                                         const PreviousColumnNames &previous,
                                         const AddressRecord &entry);

// After a delete: the title whose caption the list showed (with the count
// before the removal), to be shown with the new count; nullopt when the
// caption stays as it is.
std::optional<QString> titleAfterDelete(const ShownList &shown, const Settings &s);

// When the entry window closes back to the search window: the current name
// of a user column whose former name the caption still shows (with the
// list's count or one more); nullopt when the caption stays.
std::optional<QString> titleAfterRename(const ShownList &shown, const Settings &s,
                                        const PreviousColumnNames &previous);

} // namespace portome

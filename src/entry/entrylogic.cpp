/*
 * Gives the entry window rules that need no widgets: blank boxes, duplicate names, and how the
 * search list's caption follows an add, change, delete or rename. Every caption test goes through
 * captionShows with the list's count. The previous column names stand for user columns renamed or
 * reset in this run.
 */
#include "entrylogic.h"

#include "browse/listlogic.h"

using namespace Qt::StringLiterals;

namespace portome {

namespace {
// The caption shows a column's former name; a column never renamed or reset
// in this run has none.
bool showsFormerName(const QString &caption, const QString &former, int count)
{
    // An empty former name never matches, so a column never renamed cannot make a caption look
    // like its old list.
    return !former.isEmpty() && captionShows(caption, former, count);
}
} // namespace

QString defaultColumnName(int column)
{
    // Columns count from 1 here and from 0 in the settings.
    return Settings::defaultCheckName(column - 1);
}

QString withoutBlankRun(const QString &text)
{
    // Only texts of 1 to 8 characters, all U+3000, become empty: three full-width spaces become
    // "", nine stay as they are, and a half-width space stays as it is.
    constexpr int kLongestBlank = 8;
    if (text.isEmpty() || text.size() > kLongestBlank)
        return text;
    for (QChar c : text) {
        if (c != u'　')
            return text;
    }
    return QString();
}

int sameNameSlot(const AddressBook &book, const QString &name, const QString &reading, int exceptSlot)
{
    // The slot runs up to entryCount inclusive; the first match wins, and exceptSlot lets a
    // changed entry skip itself.
    for (int slot = 0; slot <= book.entryCount; ++slot) {
        if (slot == exceptSlot)
            continue;
        const AddressRecord &r = book.at(slot);
        if (r.name() == name && r.reading() == reading)
            return slot;
    }
    return -1;
}

bool showsStaleUserList(const ShownList &shown, const Settings &s, const PreviousColumnNames &previous)
{
    // Stale means the caption shows a column's former name while that column is no longer in use.
    for (int k = 1; k <= 3; ++k) {
        if (showsFormerName(shown.caption, previous[size_t(k - 1)], shown.count) && !columnInUse(s, k))
            return true;
    }
    return false;
}

std::optional<QString> titleLeftByChange(const ShownList &shown, const Settings &s,
                                         const PreviousColumnNames &previous,
                                         const AddressRecord &entry)
{
    // Tested in a fixed order (New Year, gift, then user columns 1 to 3), and the first list the
    // entry no longer belongs to is returned.
    const QString newYear = listTitle(ListKind::NewYear, s);
    if (captionShows(shown.caption, newYear, shown.count) && entry.newYearMark() != kMark)
        return newYear;
    const QString gift = listTitle(ListKind::Gift, s);
    if (captionShows(shown.caption, gift, shown.count) && entry.giftMark() != kMark)
        return gift;
    for (int k = 1; k <= 3; ++k) {
        const QString &name = s.checkNames[size_t(k - 1)];
        // A user list is recognised by its current or its former name, and the current name is
        // returned either way.
        const bool shows = captionShows(shown.caption, name, shown.count)
            || showsFormerName(shown.caption, previous[size_t(k - 1)], shown.count);
        if (shows && entry.userMark(k - 1) != kMark)
            return name;
    }
    return std::nullopt;
}

std::optional<QString> titleAfterDelete(const ShownList &shown, const Settings &s)
{
    // All is tried first, so a caption matching it is never treated as one of the narrower lists.
    for (ListKind kind : {ListKind::All, ListKind::NewYear, ListKind::Gift, ListKind::User1,
                          ListKind::User2, ListKind::User3}) {
        const QString title = listTitle(kind, s);
        if (captionShows(shown.caption, title, shown.count))
            return title;
    }
    return std::nullopt;
}

std::optional<QString> titleAfterRename(const ShownList &shown, const Settings &s,
                                        const PreviousColumnNames &previous)
{
    for (int k = 1; k <= 3; ++k) {
        const QString &former = previous[size_t(k - 1)];
        // The caption may still carry a count one higher than the list's, so both counts are
        // tried.
        if (showsFormerName(shown.caption, former, shown.count)
            || showsFormerName(shown.caption, former, shown.count + 1))
            return s.checkNames[size_t(k - 1)];
    }
    return std::nullopt;
}

} // namespace portome

#pragma once
// The list an entry window was opened from (the search window). The list
// follows the edits of its entry from the document's signals and brings its
// own rows, title and selection up to date; the entry window only asks
// whether it goes on. Declared with the window framework so that neither
// window includes the other.
class QWidget;
class QString;

namespace portome {

class EntryListWindow {
public:
    virtual ~EntryListWindow() = default;

    // The list's window itself (shown, hidden, closed, placed).
    virtual QWidget *listWindow() = 0;

    // The list stands for a user column that was renamed or reset since it
    // was made: it no longer says what it holds.
    virtual bool showsStaleList() const = 0;

    // Whether the list goes on after its selected entry is changed or
    // removed: not when it shows that entry alone or is stale. Asked before
    // the edit; when it does not, the entry window returns to the main menu.
    virtual bool followsEdits() const = 0;
    // Back to the list when the entry window closes, at the window's place
    // (twips): retitled after a column rename, shown and active.
    virtual void comeBack(double top, double left) = 0;
};

} // namespace portome

#pragma once
// The list an entry window was opened from (the search window), as the entry
// window tells it what became of the entry it shows. The list brings its own
// rows, title and selection up to date; declared with the window framework so
// that neither window includes the other.
class QWidget;
class QString;

namespace portome {

class AddressRecord;

class EntryListWindow {
public:
    virtual ~EntryListWindow() = default;

    // The list's window itself (shown, hidden, closed, placed).
    virtual QWidget *listWindow() = 0;

    // The list stands for a user column that was renamed or reset since it
    // was made: it no longer says what it holds.
    virtual bool showsStaleList() const = 0;

    // After the selected entry was saved changed (it had oldName and
    // oldReading): shown again, its row moved or dropped, the next row
    // ready to be selected. False when the list cannot go on (its only
    // entry, or stale): the caller returns to the main menu.
    virtual bool followChangedEntry(const AddressRecord &entry, const QString &oldName,
                                    const QString &oldReading) = 0;
    // After the selected entry was removed, as above.
    virtual bool followRemovedEntry() = 0;
    // Back to the list when the entry window closes, at the window's place
    // (twips): retitled after a column rename, shown and active.
    virtual void comeBack(double top, double left) = 0;
};

} // namespace portome

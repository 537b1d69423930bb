#pragma once
// The user's data as the program holds it: the data directory, the address
// book, the settings and the six senders, with what is known about their
// files. Qt Core only: every window and rule reads the same document, and
// the edits of the book go through it, so that each one is saved and
// announced to whoever shows the book.
#include "core/addressbook.h"
#include "core/datadir.h"
#include "core/senders.h"
#include "core/settings.h"

#include <QObject>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace portome {

class Document : public QObject {
    Q_OBJECT
public:
    DataDir dir;
    Settings settings;
    AddressBook book;
    Senders senders;

    bool bookConverted = false; // the book was converted from the older layout at start
    // True from a failed save of the book to the next one that succeeds: a
    // confirmed change is then in memory only, and the end asks about it.
    bool bookUnsaved = false;
    // The settings file read at start had lines that are not code page 932:
    // it is kept as PORTOME0.INI.BAD when the settings are written.
    bool settingsDamaged = false;
    // The name each user column had before its latest rename or reset in
    // this run ([0] for column 1; empty until then).
    std::array<QString, 3> previousColumnNames;
    // The damage of the sender file last told in a box (told once a run).
    QString senderDamageTold;

    // Saves the address book; the cause when it could not (bookUnsaved is
    // then set; memory stays as it is).
    std::optional<QString> saveBook();

    // The edits of the book: each changes memory, saves, and announces the
    // entry. The cause of a failed save, as saveBook().
    std::optional<QString> addEntry(const AddressRecord &entry);      // entryAdded
    std::optional<QString> replaceEntry(int slot, const AddressRecord &entry); // entryChanged, with the entry before
    std::optional<QString> removeEntry(int slot);                     // entryRemoved
    // Many entries added and changed at once, in one save (a merge of
    // contacts): entryAdded for each new one, entryChanged for each change.
    std::optional<QString> mergeEntries(const std::vector<AddressRecord> &added,
                                        const std::vector<std::pair<int, AddressRecord>> &replaced);

signals:
    void entryAdded(int slot);
    void entryChanged(int slot, const portome::AddressRecord &before);
    void entryRemoved(int slot);
};

} // namespace portome

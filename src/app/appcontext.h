#pragma once
// The program-wide state, handed to every window.
#include "core/addressbook.h"
#include "core/datadir.h"
#include "core/settings.h"
#include "core/card.h"
#include "core/senders.h"
#include "core/workinglist.h"
#include "ui/navigator.h"

#include <QPointer>
#include <functional>

class QWidget;

namespace portome {
class PrinterProvider;
class TextMeasure;
namespace ui {
class MessageService;
}
namespace entry {
class PostalLoader;
}

struct AppContext {
    DataDir dir;
    Settings settings;
    AddressBook book;
    bool bookConverted = false; // the book was converted from the older layout at start
    int editMode = 1;           // entry window: 1 new entry, 2 change or delete

    // postcards: the addressees open in the preview, the senders, the card
    // as composed and the way the current addressee is written
    WorkingList workingList;
    Senders senders;
    ComposedCard card;
    AddresseeStyle style;
    bool cancelRequested = false; // the progress window's cancel flag

    // browsing: the list the search window shows and its selected entry
    ListKind listKind = ListKind::All;
    int selectedSlot = 0;

    ui::MessageService *messages = nullptr;
    PrinterProvider *printers = nullptr;
    TextMeasure *measure = nullptr;
    // the postal code dictionaries of the entry window and the addressee
    // editor; null: no lookups
    entry::PostalLoader *postal = nullptr;

    QPointer<QWidget> mainMenu; // MN
    // every way from one window to another
    Navigator *nav = nullptr;

    // Ends the program; set by the start-up (tests replace it).
    std::function<void(int code)> exitProgram;
    bool ending = false;
    bool askingToEnd = false; // the question about an unsaved book is open

    // Saves the address book; on failure beeps, names the file and the cause
    // in an error box and returns false. Memory stays as it is.
    bool saveBook(QWidget *parent);
    // True from a failed save of the book to the next one that succeeds: a
    // confirmed change is then in memory only.
    bool bookUnsaved = false;
    // Asks at the end, while a change is in memory only: save again, end
    // without saving, or stay. True when the program may end.
    bool settleUnsavedBook(QWidget *parent);
    // Writes the settings at the end of the program; on failure offers to try
    // again. Returns false when the user gave up.
    bool saveSettingsAtExit(QWidget *parent);
    // The settings file read at start had lines that are not code page 932:
    // it is kept as PORTOME0.INI.BAD when the settings are written.
    bool settingsDamaged = false;
    // The unsaved book settled, saveSettings, then every window closes and
    // the program ends. Does nothing when the user chose to stay.
    void endProgram(QWidget *parent);

    // postcard preview and printing: the position chosen in the preview's
    // font list (read by the composition and the printing), the flag the
    // closing preview acts on, and the open preview and print menu
    int fontIndex = 0;
    int listChanged = 0;        // 1: book changed from a search-window list; 2: imported list changed
    QPointer<QWidget> preview;
    QPointer<QWidget> printMenu;

    // browsing and entry: the open search window, the name each user column
    // had before its latest rename or reset in this run ([0] for column 1,
    // empty until then), and whether an entry window was opened yet (the
    // first one keeps the column labels as the start-up set them)
    QPointer<QWidget> searchWindow;
    std::array<QString, 3> previousColumnNames;
    bool entryWindowLoaded = false;

    // the damage of the sender file last told in a box (told once a run)
    QString senderDamageTold;
};

} // namespace portome

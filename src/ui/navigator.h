#pragma once
// Every way from one window to another. Windows ask the navigator; they do
// not open each other. Declared here, below the windows; the program's own
// navigator is app/navigator.h, and every route must be there (a missing one
// does not build). The tests' navigator records and may stand in for any.
#include "core/workinglist.h"

#include <QString>

class QWidget;

namespace portome {

// What a file dialog asks for.
struct FileQuestion {
    enum class Mode { Open, Save };
    Mode mode = Mode::Open;
    QString caption;
    QString filter;        // "CSVファイル (*.csv)"
    QString suggestedName; // Save: the name offered in the folder
};

class EntryListWindow;
class PreviewWindow;

// The dialogs the postcard preview opens from its buttons and menu.
enum class PreviewDialog {
    DirectSelection, // DIRNAME
    Honorific,       // KSSEL
    JointName,       // Form5
    PrintPosition,   // JOUGE
    EditAddressee,   // DATHNSH (places itself)
    SenderEditor,    // Form3
};

// What became of a save the closing preview asked for.
enum class SaveResult { Saved, Cancelled };

class Navigator {
public:
    virtual ~Navigator() = default;

    // From the main menu: a list in the search window (buttons 1 to 3, and
    // the user lists' chooser), the chooser of the user lists (button 4), the
    // entry window for a new entry, the print menu, the import dialog.
    virtual void openList(ListKind kind) = 0;
    virtual void openUserListChooser() = 0;
    virtual void openNewEntry() = 0;
    virtual void openPrintMenu() = 0;
    virtual void openImport() = 0;
    // The record of New Year's cards (from the main menu's menu bar), its
    // row of the entry in slot selected (0: none).
    virtual void openCardRecord(int slot) = 0;
    // The contacts of a phone's or a contact service's file, reviewed before
    // they go into the book; a list of the book written for phones.
    virtual void openContactsImport(QWidget &from) = 0;
    virtual void openContactsExport(QWidget &from) = 0;
    // The entry window for changing or deleting the entry selected in a list.
    virtual void openEntryForChange(EntryListWindow &list) = 0;

    // The postcard preview on the working list as already built: caption,
    // list label, and the place (twips) the opener chose for it.
    virtual PreviewWindow *openPreview(const QString &caption, const QString &listLabel, double top,
                                       double left) = 0;
    // Whether a postcard preview is open: the working list is its own then.
    virtual bool previewOpen() const = 0;
    // Back to the print menu from a closing preview of its list, at the
    // place (twips) the preview chose.
    virtual void returnToPrintMenu(double top, double left) = 0;
    // Where a closing preview or list preview returns to when its list came
    // from the search window: true when the address book was changed there,
    // so the search window's lists are stale.
    virtual void returnToSearch(bool bookChanged) = 0;
    // The list printing of the search window's list.
    virtual void openListPrint() = 0;
    // The search window, while one is open; null otherwise.
    virtual QWidget *searchWindow() const = 0;

    // A dialog of the preview, modal, at the place (twips) the preview chose;
    // returns when it is closed.
    virtual void openPreviewDialog(PreviewDialog dialog, PreviewWindow &preview, double top, double left) = 0;
    // Loads the sender editor hidden and captions its six choices, after the
    // preview read the sender file.
    virtual void prepareSenderEditor(PreviewWindow &preview) = 0;
    // The import and export dialog in save mode, for a changed imported list
    // when the preview closes.
    virtual SaveResult saveList(PreviewWindow &preview) = 0;
    // The file dialog that names the PDF file of the preview's cards,
    // starting at suggested; empty when the user cancels.
    virtual QString choosePdfFile(PreviewWindow &preview, const QString &suggested) = 0;
    // Qt's file dialog for a file of the program's own to write or read,
    // starting in the folder last chosen in this run (the home folder at
    // first); empty when the user cancels.
    virtual QString chooseFile(QWidget &parent, const FileQuestion &question) = 0;
    // The same for several files to read at once; empty when cancelled.
    virtual QStringList chooseFiles(QWidget &parent, const FileQuestion &question) = 0;
    // Japan Post's postal data brought in, and the book checked against the
    // data in use.
    virtual void openPostalDataImport(QWidget &from) = 0;
    virtual void openPostalCheck(QWidget &from) = 0;
};

} // namespace portome

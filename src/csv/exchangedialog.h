#pragma once
// The import and export dialog LS. In import mode (from the main menu) its
// OK reads a CSV file into the working list and opens the postcard preview
// on it; in save mode (from a closing preview whose imported list was
// changed) its OK writes the list to a CSV file. The six number boxes hold
// the column mapping; the help window INPRTHLP explains it.
#include "csv/filechooser.h"
#include "csv/mapping.h"
#include "ui/builder.h"

#include <array>
#include "ui/navigator.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QLineEdit;
class QScrollBar;

namespace portome {

struct AppContext;

namespace csv {

class ExchangeDialog : public ui::FormWindow {
    Q_OBJECT
public:
    enum class Mode { Import, Save };

    // Loads the dialog: save mode when the preview's imported list was
    // changed, import mode otherwise; the mapping and directory from the
    // settings. drives lists the mount points (all mounted file systems
    // when not given).
    ExchangeDialog(AppContext &ctx, QWidget *parent, DriveList drives = {});

    Mode mode() const { return mode_; }
    FileChooser &chooser() { return *chooser_; }
    // The mapping as the six boxes hold it.
    CsvMapping mapping() const;

    // "OK" and a double-click in the file list.
    void confirm();
    void importCsv();
    void exportCsv();
    // "?": the help window, modal over the dialog.
    void showHelp();

signals:
    // Save mode: the list was written. Anything else, the close box
    // included, leaves the preview open, so that no edit is lost unasked.
    void listSaved();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadDirectory();
    void keepInRange(QLineEdit *box);
    void spin(QLineEdit *box, int step);
    void fail(const QString &message);
    QLineEdit *box(int i) const;
    void storeMapping();

    AppContext &ctx_;
    Mode mode_;
    FileChooser *chooser_ = nullptr;
    bool done_ = false; // the import or export succeeded

    // the controls of its form, bound once by name and type
    struct Controls {
        QWidget *Combo1 = nullptr;
        QPushButton *Command1 = nullptr;
        QPushButton *Command2 = nullptr;
        QPushButton *Command3 = nullptr;
        QWidget *Dir1 = nullptr;
        QWidget *Drive1 = nullptr;
        QGroupBox *Frame1 = nullptr;
        QLabel *Label1 = nullptr;
        QLabel *Label2 = nullptr;
        QLabel *Label3 = nullptr;
        QLabel *Label4 = nullptr;
        QLineEdit *Text1 = nullptr;
        std::array<QLineEdit *, kMappingBoxes> mapping{};   // Text2(0..): the column of each field
        std::array<QScrollBar *, kMappingBoxes> spinners{}; // VScroll1(0..)
        void bind(const FormWindow &w);
    } ui_;
};

// Where the dialog and its help window stand: centred over the main menu,
// kept on the screen.
void placeOverMainMenu(AppContext &ctx, QWidget *w);

// The dialog in import mode, not modal, over the main menu (an open one is
// brought forward).
ExchangeDialog *openImportDialog(AppContext &ctx);
// The dialog in save mode, modal over the preview; whether the list was saved.
SaveResult runSaveDialog(AppContext &ctx, QWidget &preview);

} // namespace csv
} // namespace portome

#pragma once
// DAT: the entry window, for a new entry (opened by the main menu) or for
// changing or deleting the entry selected in the search window. DATHELP: the
// entry example.
#include "core/addressbook.h"
#include "record/cardrecord.h"
#include "ui/builder.h"

#include <array>

#include <QPointer>

class QFrame;
class QPushButton;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace portome {

struct AppContext;
class EntryListWindow;
// What the entry window is opened for.
enum class EditMode {
    NewEntry, // 新規登録, from the main menu
    Change,   // データの変更・消去, from a list
};

class EntryWindow : public ui::FormWindow {
    Q_OBJECT
public:
    // Loads the window: the user columns' names into their labels. `search`
    // is the search window it was opened from (change mode), else null.
    // firstOfRun: the first entry window of the run, which shows the user
    // columns' names as the start-up set them.
    EntryWindow(AppContext &ctx, EntryListWindow *list, bool firstOfRun);

    // Every box and mark box from an entry's fields.
    void fillFrom(const AddressRecord &r);
    // Every box and mark box emptied.
    void clearAll();

    // The captions and buttons of a new entry or of a change.
    void showAs(EditMode mode);
    // The entry's record of New Year's cards, this season and the last.
    void showRecordOf(const AddressRecord &r);
    EditMode mode() const { return mode_; }
    QLabel *markBox(int column) const;   // Label22(column - 1), user column 1 to 3
    QLabel *columnLabel(int column) const; // Label25(column - 1)

    // OK (Command1): register, overwrite or delete by empty boxes.
    void confirm();
    // ﾃﾞｰﾀ消去 (Command3).
    void deleteSelected();
    // A click and a double-click on a user column's mark box or name label.
    void columnClicked(int column);
    void columnDoubleClicked(int column);
    // "記入例" and "？".
    void showExample();
    void showColumnHelp();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showRecord(); // of recordKey_
    QString boxText(int index) const;
    void setBoxText(int index, const QString &text);
    bool anyDiffers(const AddressRecord &r) const;
    bool allEmpty() const;
    void writeInto(AddressRecord &r) const;
    void clearBlankBoxes();
    void toggle(QLabel *mark);
    // Whether the list it was opened from goes on after an edit of its
    // entry; asked before the edit. Then back to it, or to the main menu.
    bool listGoesOnAfterEdit() const;
    void leaveAfterEdit(bool listGoesOn);
    void backToMainMenu();
    void labelClicked(QObject *label);
    void labelDoubleClicked(QObject *label);

    EditMode mode_;
    record::EntryKey recordKey_; // whose record Label27 shows
    AppContext &ctx_;
    QPointer<QWidget> search_; // the list's window, while it lives
    EntryListWindow *list_ = nullptr;
    bool returnToMenu_ = false;
    QObject *swallowRelease_ = nullptr; // the release that ends a double-click is no click

    // the controls of its form, bound once by name and type
    struct Controls {
        QPushButton *Command1 = nullptr;
        QPushButton *Command2 = nullptr;
        QPushButton *Command3 = nullptr;
        QPushButton *Command6 = nullptr;
        QPushButton *Command7 = nullptr;
        QPushButton *Command8 = nullptr;
        QPushButton *Command9 = nullptr;
        QPushButton *Command10 = nullptr;
        QLabel *Label11 = nullptr;
        QLabel *Label12 = nullptr;
        QLabel *Label26 = nullptr;
        QLabel *Label27 = nullptr;
        QFrame *Shape1 = nullptr;
        QLineEdit *Text1 = nullptr;
        QLineEdit *Text2 = nullptr;
        QLineEdit *Text3 = nullptr;
        QLineEdit *Text8 = nullptr;
        QLineEdit *Text9 = nullptr;
        std::array<QWidget *, 15> boxes{}; // the entry's fields, in the order of its table
        std::array<QLabel *, 3> marks{};   // Label22(0..2): the user columns' marks
        std::array<QLabel *, 3> columnNames{}; // Label25(0..2)
        void bind(const FormWindow &w);
    } ui_;
};

// Opens the entry window for a new entry at the main menu's place and hides
// the main menu.
EntryWindow *openNewEntryWindow(AppContext &ctx, bool firstOfRun);
// Opens the entry window for the entry at ctx.selectedSlot, at the search
// window's place, and hides the search window.
EntryWindow *openEntryWindowForChange(AppContext &ctx, EntryListWindow &list, bool firstOfRun);

// DATHELP: a filled entry window with notes, as a picture.
class EntryExampleWindow : public ui::FormWindow {
    Q_OBJECT
public:
    explicit EntryExampleWindow(QWidget *parent = nullptr);

    // the controls of its form, bound once by name and type
    struct Controls {
        QPushButton *Command1 = nullptr;
        QFrame *Shape1 = nullptr;
        void bind(const FormWindow &w);
    } ui_;
};

} // namespace portome

#pragma once
// KENSAKU: one list of entries sorted by reading, the kana-row index, the
// direct search, the detail panel, and the doors to changing an entry and to
// printing.
#include "ui/builder.h"
#include "ui/entrylist.h"

#include <QStringList>
#include <array>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QListWidget;

namespace portome {

struct AppContext;
class AddressRecord;

class SearchWindow : public ui::FormWindow, public EntryListWindow {
    Q_OBJECT
public:
    explicit SearchWindow(AppContext &ctx);

    QListWidget *list() const { return list_; }
    QStringList rows() const;
    int rowCount() const;
    // The selected row, -1 for none.
    int selectedRow() const;

    // Adds a row at its sorted place.
    void addRow(const QString &text);
    // Puts sorted rows into the empty list at once.
    void setRows(const QStringList &sortedRows);
    // Removes the selected row. Nothing is selected afterwards; the list's
    // caret stands before the row that took the removed row's place (or
    // before the new last row), so that Down selects that row.
    void removeSelectedRow();
    // The keystroke as the list gets it from the keyboard.
    void sendKeyToList(int key);

    // Selects a row as the user would (runs the row selection).
    void selectRow(int row);

    // The kana-row button of row 0 (あ) to 9 (わ).
    void kanaRowClicked(int kanaRow);
    // Opens the entry window for the selected row (Command1, Enter, double-click).
    void openEntryForChange();
    // "はがき印刷": the postcards of this list, starting at the entry shown.
    void printPostcardsFromSearch();
    // "一覧印刷": the list printed on paper.
    void printList();

    // What the entry window opened from this list tells it.
    QWidget *listWindow() override { return this; }
    bool showsStaleList() const override;
    bool followsEdits() const override;
    void comeBack(double top, double left) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The document's edits of the entry open from this list: shown again,
    // its row moved or dropped, the next row ready to be selected.
    void entryChanged(int slot, const AddressRecord &before);
    void entryRemoved();
    void rowSelected(int row);
    void directSearch();
    void fillDetail(int slot);

    AppContext &ctx_;
    QListWidget *list_ = nullptr;
    bool positioning_ = false; // moving the caret only: no row selection
    bool editing_ = false;     // an entry window opened from this list is open

    // the controls of its form, bound once by name and type
    struct Controls {
        QPushButton *Command1 = nullptr;
        QPushButton *Command2 = nullptr;
        QPushButton *Command13 = nullptr;
        QPushButton *Command14 = nullptr;
        QGroupBox *Frame1 = nullptr;
        QAction *HGKPRT0 = nullptr;
        QAction *ICHIPRT0 = nullptr;
        QLabel *Label4 = nullptr;
        QLabel *Label5 = nullptr;
        QLabel *Label6 = nullptr;
        QLabel *Label7 = nullptr;
        QLabel *Label11 = nullptr;
        QLabel *Label12 = nullptr;
        QListWidget *List1 = nullptr;
        QLineEdit *Text1 = nullptr;
        QPlainTextEdit *Text2 = nullptr;
        std::array<QPushButton *, 10> kanaRows{}; // あ to わ: Command3 to Command12
        void bind(const FormWindow &w);
    } ui_;
};

} // namespace portome

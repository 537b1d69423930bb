#pragma once
// NENGAREC, 年賀状の記録: every entry of the book with its marks for the
// season shown and the one before, a season switcher, filters and counts,
// and the ticking-off of the cards that arrive: the reading or name typed
// into the search box finds the entry, Enter marks it 届いた. Every change
// is saved at once; 元に戻す takes back the latest.
#include "record/recordlist.h"
#include "ui/builder.h"

#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace portome {
struct AppContext;
}

namespace portome::record {

class RecordWindow : public ui::FormWindow {
    Q_OBJECT
public:
    // Shows the season of today (a season named by the New Year it leads to).
    RecordWindow(AppContext &ctx, int season);

    int season() const { return season_; }
    const std::vector<RecordRow> &rows() const { return rows_; }
    // The row selected, -1 for none.
    int selectedRow() const;
    // Selects the row of the entry in slot, showing every entry if the
    // filter hides it.
    void selectEntry(int slot);

private:
    enum class Mark { Sent, Received, Mourning, Kanchu };
    void refresh(int selectSlot = 0);
    void refreshRow(int slot);
    void updateCounts();
    void search();
    void receivedTyped();
    void toggle(Mark mark);
    void set(const RecordRow &row, SeasonMarks marks);
    void undo();
    // "はがき印刷": the cards of the rows shown, through the usual preview
    // (e.g. 寒中見舞い to those whose card came and who got none).
    void printRows();
    // The record as a spreadsheet file (recordcsv.h), and read back from one.
    void exportCsv();
    void importCsv();

    AppContext &ctx_;
    int season_;
    RecordFilter filter_ = RecordFilter::All;
    std::vector<RecordRow> rows_;
    struct Change {
        EntryKey key;
        int season;
        SeasonMarks before;
        int slot;
    };
    std::vector<Change> undo_;
    bool editing_ = false; // the record changes by this window's hand

    // the controls of its form, bound once by name and type
    struct Controls {
        QAction *CSVIN = nullptr;
        QAction *CSVOUT = nullptr;
        QPushButton *Command1 = nullptr;
        QPushButton *Command2 = nullptr;
        QPushButton *Command3 = nullptr;
        QPushButton *Command4 = nullptr;
        QPushButton *Command5 = nullptr;
        QPushButton *Command6 = nullptr;
        QPushButton *Command7 = nullptr;
        QComboBox *Combo1 = nullptr;
        QComboBox *Combo2 = nullptr;
        QLabel *Label5 = nullptr;
        QListWidget *List1 = nullptr;
        QLineEdit *Text1 = nullptr;
        void bind(const FormWindow &w);
    } ui_;
};

// Opens the record window on the season of today (or brings forward the
// one open, window), the row of the entry in slot selected (0: none).
RecordWindow *openRecordWindow(AppContext &ctx, RecordWindow *window, int slot);

} // namespace portome::record

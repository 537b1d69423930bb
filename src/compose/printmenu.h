#pragma once
// The print menu Form1: one button per list of the address book; each builds
// the working list and opens the postcard preview on it.
#include "core/workinglist.h"
#include "ui/builder.h"

#include <array>

class QComboBox;
class QPushButton;

namespace portome {

struct AppContext;

class PrintMenu : public ui::FormWindow {
    Q_OBJECT
public:
    explicit PrintMenu(AppContext &ctx);

    // Captions as the main menu opens the print menu: "キャンセル" and the
    // names of the user columns.
    void setOpeningCaptions();
    // "メインメニュー" on the closing button: the way back is to the main menu.
    void offerMainMenu();

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void printList(ListKind kind, WorkFile file, const QString &title, const QString &listLabel);

    AppContext &ctx_;

    // the controls of its form, bound once by name and type
    struct Controls {
        QPushButton *Command1 = nullptr;
        QPushButton *Command2 = nullptr;
        QPushButton *Command3 = nullptr;
        QComboBox *Combo1 = nullptr;
        std::array<QPushButton *, 3> userLists{}; // the user columns' lists
        void bind(const FormWindow &w);
    } ui_;
};

// Opens the print menu (menu, when one is open already) at the main menu's
// place and hides the main menu.
PrintMenu *openPrintMenu(AppContext &ctx, PrintMenu *menu);
// A preview of a print-menu list closed: the print menu (menu, or a new one)
// shows again at (top, left) twips with "メインメニュー" on its close button.
PrintMenu *returnToPrintMenu(AppContext &ctx, PrintMenu *menu, double top, double left);

} // namespace portome

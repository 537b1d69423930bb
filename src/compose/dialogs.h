#pragma once
// The preview's small dialogs that change how the addressee is written and
// where the card is printed: the honorific (KSSEL), the joint name (Form5)
// and the print position (JOUGE). Each is opened modally over the preview.
#include "ui/builder.h"

#include <array>

class QPushButton;
class QLabel;
class QLineEdit;
class QScrollBar;

class QRadioButton;

namespace portome {

struct AppContext;
class PreviewWindow;

// Moves a dialog to (top, left) twips, keeps it on the screen, shows it
// modally and returns when it is closed; the dialog is deleted then.
void runPlacedDialog(ui::FormWindow *dialog, double top, double left);

// KSSEL: the honorific for every addressee of the preview.
class HonorificDialog : public ui::FormWindow {
    Q_OBJECT
public:
    HonorificDialog(AppContext &ctx, PreviewWindow &preview);
    // OK: the chosen honorific for the name and the joint name, the card
    // composed anew.
    void confirm();

private:
    AppContext &ctx_;
    PreviewWindow &preview_;

    // the controls of its form, bound once by name and type
    struct Controls {
        QPushButton *Command1 = nullptr;
        QPushButton *Command2 = nullptr;
        std::array<QRadioButton *, 9> options{}; // Option1 to Option9
        void bind(const FormWindow &w);
    } ui_;
};

// Form5: the joint name (連名) of the current addressee; stored in the
// address book (saved at once) or, for an imported list, in the working list.
class JointNameDialog : public ui::FormWindow {
    Q_OBJECT
public:
    JointNameDialog(AppContext &ctx, PreviewWindow &preview);
    // OK: stores the box's text as the joint name and composes the card.
    void confirm();
    // 連名消去: the joint name goes; the card's second column is emptied.
    void erase();

private:
    void store(const QString &jointName);
    AppContext &ctx_;
    PreviewWindow &preview_;

    // the controls of its form, bound once by name and type
    struct Controls {
        QPushButton *Command1 = nullptr;
        QPushButton *Command2 = nullptr;
        QPushButton *Command3 = nullptr;
        QLabel *Label3 = nullptr;
        QLabel *Label4 = nullptr;
        QLineEdit *Text1 = nullptr;
        void bind(const FormWindow &w);
    } ui_;
};

// JOUGE: the print-position offsets HGKH and HGKW in tenths of a millimetre.
class PrintPositionDialog : public ui::FormWindow {
    Q_OBJECT
public:
    PrintPositionDialog(AppContext &ctx, QWidget *parent);
    // OK: the offsets from the two scroll bars.
    void confirm();
    // テスト印刷: a test page of the chosen medium at the bars' offsets.
    void printTestPage();

private:
    AppContext &ctx_;

    // the controls of its form, bound once by name and type
    struct Controls {
        QPushButton *Command1 = nullptr;
        QPushButton *Command2 = nullptr;
        QPushButton *Command3 = nullptr;
        QScrollBar *HScroll1 = nullptr;
        QLabel *Label2 = nullptr;
        QLabel *Label4 = nullptr;
        QScrollBar *VScroll1 = nullptr;
        void bind(const FormWindow &w);
    } ui_;
};

void openHonorificDialog(AppContext &ctx, PreviewWindow &preview, double top, double left);
void openJointNameDialog(AppContext &ctx, PreviewWindow &preview, double top, double left);
void openPrintPositionDialog(AppContext &ctx, PreviewWindow &preview, double top, double left);


} // namespace portome

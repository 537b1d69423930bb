#pragma once
#include "ui/builder.h"

#include <array>

class QAction;
class QLabel;
class QPushButton;

namespace portome {

struct AppContext;

// The main menu MN: the first window, from which every function is reached.
class MainMenu : public ui::FormWindow {
    Q_OBJECT
public:
    explicit MainMenu(AppContext &ctx);

    // Shows the main menu again at (top, left) twips, kept on the screen.
    void showAgainAt(double top, double left);
    // Brings the program's current window forward (a second start asked).
    void bringCurrentWindowForward();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void newEntry();
    void showAbout();

    AppContext &ctx_;

    // the controls of its form, bound once by name and type
    struct Controls {
        QPushButton *Command5 = nullptr;
        QPushButton *Command6 = nullptr;
        QPushButton *Command7 = nullptr;
        QAction *INPRTCSV = nullptr;
        QAction *RENRAKUIN = nullptr;
        QAction *RENRAKUEXP = nullptr;
        QLabel *Label2 = nullptr;
        QAction *NENGAKIROKU = nullptr;
        QAction *VINF = nullptr;
        QAction *YUBINREAD = nullptr;
        QAction *YUBINCHECK = nullptr;
        std::array<QPushButton *, 7> commands{}; // Command1 to Command7
        void bind(const FormWindow &w);
    } ui_;
};

// The version window ABOUT.
class AboutWindow : public ui::FormWindow {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget *parent = nullptr);

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

    // the controls of its form, bound once by name and type
    struct Controls {
        QPushButton *Command1 = nullptr;
        QWidget *Picture1 = nullptr;
        void bind(const FormWindow &w);
    } ui_;
};

} // namespace portome

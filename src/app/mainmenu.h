#pragma once
#include "ui/builder.h"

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
};

} // namespace portome

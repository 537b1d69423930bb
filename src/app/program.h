#pragma once
// The start of the program: one copy only, the settings, the main menu, the
// address book, in this order.
#include "app/mainmenu.h"

#include <QPointer>

namespace portome {

struct AppContext;
class InstanceChannel;

class Program {
public:
    Program(AppContext &ctx, InstanceChannel &channel);
    ~Program();

    // Runs the start-up. False when this copy must end at once; exitCode()
    // then says how.
    bool start();
    int exitCode() const { return exitCode_; }
    MainMenu *mainMenu() const { return menu_; }

private:
    bool makeDataDir();
    bool loadBook();
    bool offerBackup(const QString &cause);
    void stop(int code);

    AppContext &ctx_;
    InstanceChannel &channel_;
    QPointer<MainMenu> menu_;
    int exitCode_ = 0;
};

} // namespace portome

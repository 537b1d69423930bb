#pragma once
// The start of the program: one copy only, the data directory locked to
// this copy, the settings, the main menu, the address book, in this order.
#include "app/navigator.h"
#include "app/mainmenu.h"

#include <QPointer>
#include <memory>

class QLockFile;

namespace portome {

namespace record {
class RecordKeeper;
}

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
    bool lockDataDirectory();
    bool loadBook(bool repaired = false);
    // The record of New Year's cards beside the book, what it lacks told.
    void loadCardRecord();
    bool offerDamaged(const QString &cause);
    bool offerBackup(int entries);
    void stop(int code);

    AppContext &ctx_;
    InstanceChannel &channel_;
    // the ways between the windows, unless the context brings its own
    AppNavigator navigator_;
    QPointer<MainMenu> menu_;
    std::unique_ptr<QLockFile> lock_; // PORTOME0.LCK, held until the program ends
    std::unique_ptr<record::RecordKeeper> records_;
    int exitCode_ = 0;
};

} // namespace portome

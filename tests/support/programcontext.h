#pragma once
// The program's context as window tests build it, one way for all: a
// scratch data directory with the settings the start-up makes for a new one,
// scripted boxes, recording printers, a fixed text measure, the tests'
// navigator (every route of the program, each recorded) and a main menu,
// hidden until a test shows it. Every window still open is closed at the end.
#include "app/mainmenu.h"
#include "support/files.h"
#include "support/recordingprinter.h"
#include "support/scriptedmessages.h"
#include "support/testnavigator.h"
#include "ui/appcontext.h"

#include <QApplication>
#include <QPointer>

namespace portome::test {

struct ProgramContext {
    ScratchDir d;
    ScriptedMessages messages;
    HookedPrinterProvider printers;
    FixedTextMeasure measure;
    AppContext ctx;
    TestNavigator nav{ctx};
    QPointer<MainMenu> menu;

    ProgramContext()
    {
        ctx.dir = d.dir;
        ctx.settings = Settings::defaults(d.dir);
        ctx.messages = &messages;
        ctx.printers = &printers;
        ctx.measure = &measure;
        ctx.nav = &nav;
        ctx.exitProgram = [](int) {};
        menu = new MainMenu(ctx);
        ctx.mainMenu = menu;
    }
    ~ProgramContext()
    {
        ctx.ending = true;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QList<QPointer<QWidget>> windows;
        for (QWidget *w : QApplication::topLevelWidgets())
            windows.append(w);
        for (const QPointer<QWidget> &w : windows) {
            if (w && !w->parentWidget())
                delete w.data();
        }
    }
    ProgramContext(const ProgramContext &) = delete;
    ProgramContext &operator=(const ProgramContext &) = delete;
};

} // namespace portome::test

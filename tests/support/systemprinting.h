#pragma once
// The program's context on the system's real printer, for the end-to-end
// programs that print through CUPS: a scratch data directory with the
// default settings, the CUPS provider, the renderer's text measure, and
// boxes that go to standard error (answered with OK) and are counted.
#include "ui/appcontext.h"
#include "app/navigator.h"
#include "core/settings.h"
#include "print/cupsprinter.h"
#include "print/fontlibrary.h"
#include "ui/messages.h"

#include <QTemporaryDir>
#include <cstdio>

namespace portome::test {

class ConsoleMessages : public ui::MessageService {
public:
    ui::Answer show(QWidget *, ui::Icon, ui::Buttons, const QString &text) override
    {
        std::fprintf(stderr, "box: %s\n", qPrintable(text));
        ++boxes;
        return ui::Answer::Ok;
    }
    void beep() override {}
    int boxes = 0;
};

struct SystemPrinting {
    QTemporaryDir data;
    ConsoleMessages messages;
    CupsPrinterProvider printers;
    FontTextMeasure measure;
    AppContext ctx;
    AppNavigator nav{ctx};

    SystemPrinting()
    {
        ctx.nav = &nav;
        ctx.dir = DataDir(data.path());
        ctx.settings = Settings::defaults(ctx.dir);
        ctx.messages = &messages;
        ctx.printers = &printers;
        ctx.measure = &measure;
        ctx.exitProgram = [](int) {};
    }
};

} // namespace portome::test

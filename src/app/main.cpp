#include "app/appcontext.h"
#include "app/program.h"
#include "app/singleinstance.h"
#include "entry/postalloader.h"
#include "print/qtprinter.h"
#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/messages.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("portome"));
    app.setQuitOnLastWindowClosed(false);
    app.setWindowIcon(portome::ui::programIcon());
    portome::installFontSubstitutions();

    portome::ui::QtMessageService messages;
    portome::SystemPrinterProvider printers;
    portome::ScreenTextMeasure measure;
    // read on first use, by the first window that offers the lookups
    portome::entry::PostalLoader postal(portome::entry::PostalFiles::installed());

    portome::AppContext ctx;
    ctx.dir = portome::DataDir::current();
    ctx.messages = &messages;
    ctx.printers = &printers;
    ctx.measure = &measure;
    ctx.postal = &postal;
    ctx.exitProgram = [](int code) { QApplication::exit(code); };

    portome::LocalInstanceChannel channel;
    portome::Program program(ctx, channel);
    if (!program.start())
        return program.exitCode();
    return app.exec();
}

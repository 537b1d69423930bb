#include "app/appcontext.h"
#include "app/pdfcommand.h"
#include "app/program.h"
#include "app/singleinstance.h"
#include "print/cupsprinter.h"
#include "print/fontlibrary.h"
#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/messages.h"

#include <QApplication>
#include <QTextStream>
#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    // portome --pdf OUT.pdf [--list KIND]: the cards of the current
    // directory's book into a PDF file, without a window
    if (argc >= 3 && std::strcmp(argv[1], "--pdf") == 0) {
        QTextStream err(stderr);
        const bool list = argc >= 5 && std::strcmp(argv[3], "--list") == 0;
        return portome::runPdfCommand({QString(), QString::fromLocal8Bit(argv[2]),
                                       list ? QString::fromLocal8Bit(argv[4]) : QString()}, err);
    }

    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("portome"));
    app.setQuitOnLastWindowClosed(false);
    app.setWindowIcon(portome::ui::programIcon());
    portome::installFontSubstitutions();

    portome::ui::QtMessageService messages;
    portome::CupsPrinterProvider printers;
    portome::FontTextMeasure measure;

    portome::AppContext ctx;
    ctx.dir = portome::DataDir::current();
    ctx.messages = &messages;
    ctx.printers = &printers;
    ctx.measure = &measure;
    ctx.exitProgram = [](int code) { QApplication::exit(code); };

    portome::LocalInstanceChannel channel;
    portome::Program program(ctx, channel);
    if (!program.start())
        return program.exitCode();
    return app.exec();
}

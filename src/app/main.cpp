/*
 * Starts the program from the command line. Help, version, PDF, contacts and vCard requests, and
 * any parse errors, are answered on the console and return before a QApplication exists. Otherwise
 * it checks for a display, builds the application, and creates the long-lived services on main's
 * stack. It gathers pointers to those services into one AppContext and hands that to Program.
 * Program::start either lets the run continue into the event loop or returns the exit code it
 * recorded when it refused.
 */
#include "ui/appcontext.h"
#include "app/commandline.h"
#include "app/contactscommand.h"
#include "app/pdfcommand.h"
#include "app/program.h"
#include "app/singleinstance.h"
#include "entry/postalloader.h"
#include "postaldata/source.h"
#include "print/cupsprinter.h"
#include "print/fontlibrary.h"
#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/messages.h"
#include "ui/translations.h"
#include "ui/wmhints.h"
#include "version.h"

#include <QApplication>
#include <QTextStream>
#include <cstdio>

int main(int argc, char *argv[])
{
    // --help, --version, --pdf, --contacts, --export-vcard and mistakes are answered before any
    // application object exists, so they need no display
    const portome::StartRequest request = portome::parseCommandLine(portome::argumentsOf(argc, argv));
    // Every action except Run returns from this switch, so QApplication is only created for the
    // windowed run.
    switch (request.action) {
    case portome::StartRequest::Action::Help:
    case portome::StartRequest::Action::Version: {
        QTextStream out(stdout);
        out << request.text;
        return 0;
    }
    case portome::StartRequest::Action::Error: {
        QTextStream err(stderr);
        err << request.text;
        // The parser picks the exit code for a mistake, so this path does not always return 1.
        return request.exitCode;
    }
    case portome::StartRequest::Action::Pdf: {
        QTextStream err(stderr);
        return portome::runPdfCommand(request.pdf, err);
    }
    case portome::StartRequest::Action::Contacts: {
        QTextStream out(stdout), err(stderr);
        return portome::runContactsCommand(request.dataDir, request.file, out, err);
    }
    case portome::StartRequest::Action::ExportVCard: {
        QTextStream err(stderr);
        return portome::runExportVCardCommand(request.dataDir, request.file, request.list, err);
    }
    case portome::StartRequest::Action::Run:
        break;
    }

    // Checked before QApplication is constructed, so a missing display is reported here in both
    // languages and returns exit code 1.
    if (!portome::ui::displayReachable()) {
        QTextStream err(stderr);
        err << QStringLiteral("ぽるとめ: 画面（ディスプレイ）に接続できません。デスクトップから起動して下さい。 / "
                              "portome: cannot open a display (DISPLAY is not set or its X server does not answer); "
                              "start it from the desktop.\n");
        return 1;
    }
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("portome"));
    app.setApplicationVersion(QLatin1StringView(portome::kVersion));
    // ties the windows to the desktop entry (the task bar's icon, Wayland's app id)
    app.setDesktopFileName(QStringLiteral("io.github.portome.Portome"));
    // Windows are hidden and shown again as the user moves between them, so closing the last
    // visible one must not end the run. The run ends through ctx.exitProgram instead.
    app.setQuitOnLastWindowClosed(false);
    app.setWindowIcon(portome::ui::programIcon());
    portome::ui::installQtTranslations(app);
    portome::installFontSubstitutions();

    // The context holds only raw pointers to these services. They are declared before ctx and
    // program, so they are destroyed after both.
    portome::ui::QtMessageService messages;
    portome::CupsPrinterProvider printers;
    portome::FontTextMeasure measure;
    // read on first use, by the first window that offers the lookups
    // Japan Post's data brought in beside the book, else the SKK dictionaries
    const portome::DataDir dataDir(request.dataDir);
    portome::entry::PostalLoader postal(portome::postaldata::postalFiles(dataDir));

    portome::AppContext ctx;
    // This is a second DataDir built from the same request path and copied into the context;
    // dataDir above serves only the postal loader and the data name.
    ctx.dir = portome::DataDir(request.dataDir);
    ctx.messages = &messages;
    ctx.printers = &printers;
    ctx.measure = &measure;
    ctx.postal = &postal;
    ctx.postalDataName = portome::postaldata::dataName(dataDir);
    // QApplication::exit makes app.exec() return this code, and main returns it in turn.
    ctx.exitProgram = [](int code) { QApplication::exit(code); };

    portome::LocalInstanceChannel channel;
    portome::Program program(ctx, channel);
    // start() returns false with exit code 0 when an earlier copy took the handover. It returns
    // exit code 1 after a failure it has already reported.
    if (!program.start())
        return program.exitCode();
    return app.exec();
}

#pragma once
// The command line: which data directory the program opens, or one of the
// answers that end the program at once (--help, --version, --pdf, a mistake).
// Decided before any window exists, so these answers need no display.
#include "app/pdfcommand.h"

#include <QString>
#include <QStringList>

namespace portome {

struct StartRequest {
    enum class Action {
        Run,     // open the main menu on dataDir
        Help,    // print text on standard output, exit 0
        Version, // print text on standard output, exit 0
        Pdf,     // runPdfCommand(pdf)
        Contacts,    // runContactsCommand(dataDir, file)
        ExportVCard, // runExportVCardCommand(dataDir, file, list)
        Error,   // print text on standard error, exit with exitCode
    };
    Action action = Action::Run;
    QString dataDir; // absolute; the start-up creates it when it is missing
    PdfCommand pdf;
    QString file; // Contacts: the file read; ExportVCard: the file written
    QString list; // ExportVCard
    QString text;
    int exitCode = 0;
};

// The option the desktop entry passes: the data directory is userDataDir().
inline constexpr char kUserDataOption[] = "user-data";

// arguments as main() receives them, the program's own name first. Relative
// paths are taken from the current directory.
StartRequest parseCommandLine(const QStringList &arguments);
QStringList argumentsOf(int argc, char **argv);

// $XDG_DATA_HOME/portome, or ~/.local/share/portome when XDG_DATA_HOME is
// unset or not an absolute path.
QString userDataDir();

} // namespace portome

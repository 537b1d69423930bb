#include "app/pdfcommand.h"

#include <QTextStream>

namespace portome {

// Placeholder until the card renderer's PDF output is wired in.
int runPdfCommand(const PdfCommand &, QTextStream &err)
{
    err << "portome: --pdf is not available in this build\n";
    return 2;
}

} // namespace portome

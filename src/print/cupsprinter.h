#pragma once
// The system's printer through CUPS: the default destination, and jobs that
// send the renderer's PDF to it with the paper set on the job.
#include "print/printer.h"

namespace portome {

class CupsPrinterProvider : public PrinterProvider {
public:
    // There is a default destination.
    bool hasPrinter() override;
    // The fonts the renderer can print with.
    QStringList verticalFonts() override;
    // A job on the default destination: the postcard or A4 set as the job's
    // media, the pages printed at their size. Fails at once without a
    // default destination or when CUPS refuses the job.
    std::unique_ptr<Printer> open(Paper paper, const QString &documentName) override;
};

// The name of a paper size as CUPS knows it (PWG media names).
const char *cupsMediaName(Paper paper);

} // namespace portome

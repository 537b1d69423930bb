#pragma once
// The system's printer through CUPS: the default destination, and jobs that
// send the renderer's PDF to it with the paper set on the job.
#include "print/printer.h"

#include <string>
#include <vector>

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

// One option a job is sent with.
struct CupsOption {
    std::string name;
    std::string value;
    friend bool operator==(const CupsOption &, const CupsOption &) = default;
};

// The options of a job on paper: the paper as the job's media, A4 also by its
// page-size name (a queue whose own default page size is, say, Letter puts
// that on a job that names no page size, whatever media it asks for), and
// the pages printed at their own size. A postcard goes by its media alone: a
// driver without a "Postcard" page size would print a page size it does not
// have on its default paper, where the media finds a custom size.
std::vector<CupsOption> cupsJobOptions(Paper paper);

} // namespace portome

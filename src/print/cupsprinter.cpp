#include "print/cupsprinter.h"

#include "print/cairoprinter.h"
#include "print/fontlibrary.h"

#include <cups/cups.h>

using namespace Qt::StringLiterals;

namespace portome {

namespace {

QString lastCupsError()
{
    return QString::fromUtf8(cupsLastErrorString());
}

// One job on a destination: the PDF goes to CUPS as it is written, and the
// job is printed when the document is finished. A job dropped before that
// is cancelled.
class CupsOutput : public PdfOutput {
public:
    ~CupsOutput() override
    {
        if (http_ && job_ > 0 && !finished_) {
            // the document request is cut off; the job goes on another line
            httpClose(http_);
            http_ = cupsConnectDest(dest_, CUPS_DEST_FLAGS_NONE, 10000, nullptr, nullptr, 0, nullptr, nullptr);
            if (http_)
                cupsCancelDestJob(http_, dest_, job_);
        }
        if (info_)
            cupsFreeDestInfo(info_);
        if (http_)
            httpClose(http_);
        if (dest_)
            cupsFreeDests(1, dest_);
    }

    // Connects to the default destination and starts a job of one PDF
    // document. Returns the cause of a failure.
    std::optional<QString> start(Paper paper, const QString &title)
    {
        dest_ = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
        if (!dest_)
            return u"既定のプリンタがありません。"_s;
        const QString printer = QString::fromUtf8(dest_->name);
        http_ = cupsConnectDest(dest_, CUPS_DEST_FLAGS_NONE, 30000, nullptr, nullptr, 0, nullptr, nullptr);
        if (!http_)
            return u"プリンタ %1 に接続できません。%2"_s.arg(printer, lastCupsError());
        info_ = cupsCopyDestInfo(http_, dest_);
        if (!info_)
            return u"プリンタ %1 を使えません。%2"_s.arg(printer, lastCupsError());

        // the paper on the job, whatever the queue's default paper is, and
        // the pages at their own size: the cells are placed to the tenth of
        // a millimetre
        cups_option_t *options = nullptr;
        int count = 0;
        for (const CupsOption &o : cupsJobOptions(paper))
            count = cupsAddOption(o.name.c_str(), o.value.c_str(), count, &options);
        const QByteArray name = title.toUtf8();
        const ipp_status_t created = cupsCreateDestJob(http_, dest_, info_, &job_, name.constData(), count, options);
        if (created > IPP_STATUS_OK_CONFLICTING || job_ <= 0) {
            cupsFreeOptions(count, options);
            job_ = 0;
            return u"プリンタ %1 が印刷を受け付けません。%2"_s.arg(printer, lastCupsError());
        }
        const http_status_t started = cupsStartDestDocument(http_, dest_, info_, job_, name.constData(),
                                                            CUPS_FORMAT_PDF, count, options, 1);
        cupsFreeOptions(count, options);
        if (started != HTTP_STATUS_CONTINUE)
            return u"プリンタ %1 へ送れません。%2"_s.arg(printer, lastCupsError());
        return std::nullopt;
    }

    bool write(const char *data, std::size_t size) override
    {
        if (!error_.isEmpty())
            return false;
        if (cupsWriteRequestData(http_, data, size) != HTTP_STATUS_CONTINUE) {
            error_ = u"プリンタへ送れません。%1"_s.arg(lastCupsError());
            return false;
        }
        return true;
    }

    std::optional<QString> finish() override
    {
        finished_ = true;
        if (cupsFinishDestDocument(http_, dest_, info_) > IPP_STATUS_OK_CONFLICTING)
            return u"プリンタが印刷を受け付けません。%1"_s.arg(lastCupsError());
        return std::nullopt;
    }

    QString error() const override { return error_; }

private:
    cups_dest_t *dest_ = nullptr;
    http_t *http_ = nullptr;
    cups_dinfo_t *info_ = nullptr;
    int job_ = 0;
    bool finished_ = false;
    QString error_;
};

} // namespace

const char *cupsMediaName(Paper paper)
{
    // the self-describing PWG names: a driver that knows the envelope feeds
    // and turns the upright page as its printer takes the envelope in
    switch (paper) {
    case Paper::Postcard:
        return "jpn_hagaki_100x148mm";
    case Paper::Chou3:
        return "jpn_chou3_120x235mm";
    case Paper::Chou4:
        return "jpn_chou4_90x205mm";
    case Paper::Kaku2:
        return "jpn_kaku2_240x332mm";
    case Paper::A4Portrait:
        break;
    }
    return "iso_a4_210x297mm";
}

std::vector<CupsOption> cupsJobOptions(Paper paper)
{
    std::vector<CupsOption> options = {{CUPS_MEDIA, cupsMediaName(paper)}};
    // envelopes by their media name alone: CUPS takes the driver's own size
    // of that name where it has one (EnvChou3 …), a custom size where not
    if (paper == Paper::A4Portrait)
        options.push_back({"PageSize", "A4"});
    options.push_back({"print-scaling", "none"});
    return options;
}

bool CupsPrinterProvider::hasPrinter()
{
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (!dest)
        return false;
    cupsFreeDests(1, dest);
    return true;
}

QStringList CupsPrinterProvider::verticalFonts()
{
    return FontLibrary::instance().verticalFonts();
}

std::unique_ptr<Printer> CupsPrinterProvider::open(Paper paper, const QString &documentName)
{
    auto output = std::make_unique<CupsOutput>();
    if (const auto why = output->start(paper, documentName))
        return CairoPrinter::failedJob(*why);
    return CairoPrinter::pdf(paper, documentName, std::move(output));
}

} // namespace portome

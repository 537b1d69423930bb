#pragma once
// A printer that records what it is asked to do, a provider that hands out
// such printers, and a text measure with a fixed character width. Widths are
// predictable: a text is (characters × size in points × twips per character
// point × the font's narrowing) wide, so tests can compute where a centred
// text lands and where a line ends.
#include "print/printer.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace portome::test {

struct PrintCall {
    enum Kind { SetFont, DrawText, DrawLine, NewPage, EndDocument };
    Kind kind = SetFont;
    PrintFont font;  // SetFont: the font set; DrawText: the font at that moment
    double x = 0;    // DrawText, DrawLine
    double y = 0;
    double x2 = 0;   // DrawLine
    double y2 = 0;
    QString text;    // DrawText
    // DrawText: the forms asked for; drawText asks for the ordinary ones,
    // drawCentred names them (x is then where the text's left edge lands)
    Writing writing = Writing::Horizontal;
    bool centred = false;
};

// How a recording printer behaves.
struct PrinterBehaviour {
    // textWidth = characters × font size × this × font.narrow; textHeight =
    // font size × heightPerPoint.
    double twipsPerCharPerPoint = 20;
    double heightPerPoint = 20;
    // Overrides the width rule when set (the font's narrowing still applies).
    std::function<double(const QString &, const PrintFont &)> width;
    // The job has failed from the start.
    bool failAtOnce = false;
    // Accepts this many drawText calls; the next one is refused and the job
    // has failed from then on.
    std::optional<int> failAfterDrawTexts;
    QString errorText = QStringLiteral("プリンタがエラーを返しました");
};

// The width rule of a fixed-pitch Japanese font (the list's): a half-width
// character (ASCII, half-width kana) is half an em wide, every other a whole
// em; for PrinterBehaviour::width.
inline double fixedPitchWidth(const QString &text, const PrintFont &font)
{
    double ems = 0;
    for (QChar c : text)
        ems += c.unicode() < 0x80 || (c >= u'\uFF61' && c <= u'\uFF9F') ? 0.5 : 1;
    return ems * font.size * 20;
}

// Everything one job was asked to do. Kept by a shared pointer so that it
// outlives the printer.
struct PrintJobLog {
    Paper paper = Paper::Postcard;
    QString documentName;
    std::vector<PrintCall> calls;
    bool failed = false;

    // The drawText calls only, in order.
    std::vector<PrintCall> texts() const
    {
        std::vector<PrintCall> out;
        for (const PrintCall &c : calls) {
            if (c.kind == PrintCall::DrawText)
                out.push_back(c);
        }
        return out;
    }
    int count(PrintCall::Kind kind) const
    {
        int n = 0;
        for (const PrintCall &c : calls)
            n += c.kind == kind ? 1 : 0;
        return n;
    }
    // The drawText calls of page p (0-based): pages are separated by newPage.
    std::vector<PrintCall> textsOfPage(int p) const
    {
        std::vector<PrintCall> out;
        int page = 0;
        for (const PrintCall &c : calls) {
            if (c.kind == PrintCall::NewPage)
                ++page;
            else if (c.kind == PrintCall::DrawText && page == p)
                out.push_back(c);
        }
        return out;
    }
    bool ended() const { return count(PrintCall::EndDocument) > 0; }
};

class RecordingPrinter : public Printer {
public:
    explicit RecordingPrinter(PrinterBehaviour behaviour = {},
                              std::shared_ptr<PrintJobLog> log = std::make_shared<PrintJobLog>())
        : behaviour_(std::move(behaviour)), log_(std::move(log))
    {
        log_->failed = behaviour_.failAtOnce;
    }

    const PrintJobLog &log() const { return *log_; }
    std::shared_ptr<PrintJobLog> sharedLog() const { return log_; }
    const PrintFont &currentFont() const { return font_; }

    void setFont(const PrintFont &font) override
    {
        font_ = font;
        PrintCall c;
        c.kind = PrintCall::SetFont;
        c.font = font;
        log_->calls.push_back(c);
    }
    double textWidth(const QString &text) override { return widthOf(text, font_); }
    double textHeight(const QString &) override { return font_.size * behaviour_.heightPerPoint; }
    // A refused drawText (after a failure) is not recorded.
    void drawText(double x, double y, const QString &text) override
    {
        if (log_->failed)
            return;
        if (behaviour_.failAfterDrawTexts && accepted_ >= *behaviour_.failAfterDrawTexts) {
            log_->failed = true;
            return;
        }
        ++accepted_;
        PrintCall c;
        c.kind = PrintCall::DrawText;
        c.font = font_;
        c.x = x;
        c.y = y;
        c.text = text;
        log_->calls.push_back(c);
    }
    void drawCentred(double x, double y, const QString &text, Writing writing) override
    {
        const size_t before = log_->calls.size();
        drawText(x - textWidth(text) / 2, y, text);
        if (log_->calls.size() > before) {
            log_->calls.back().writing = writing;
            log_->calls.back().centred = true;
        }
    }
    void drawLine(double x1, double y1, double x2, double y2) override
    {
        PrintCall c;
        c.kind = PrintCall::DrawLine;
        c.font = font_;
        c.x = x1;
        c.y = y1;
        c.x2 = x2;
        c.y2 = y2;
        log_->calls.push_back(c);
    }
    void newPage() override { record(PrintCall::NewPage); }
    void endDocument() override { record(PrintCall::EndDocument); }
    bool failed() const override { return log_->failed; }
    QString errorText() const override { return log_->failed ? behaviour_.errorText : QString(); }

    double widthOf(const QString &text, const PrintFont &font) const
    {
        const double plain = behaviour_.width ? behaviour_.width(text, font)
                                              : double(text.size()) * font.size * behaviour_.twipsPerCharPerPoint;
        return plain * font.narrow;
    }

private:
    void record(PrintCall::Kind kind)
    {
        PrintCall c;
        c.kind = kind;
        c.font = font_;
        log_->calls.push_back(c);
    }

    PrinterBehaviour behaviour_;
    std::shared_ptr<PrintJobLog> log_;
    PrintFont font_;
    int accepted_ = 0;
};

class RecordingPrinterProvider : public PrinterProvider {
public:
    bool present = true;
    QStringList fonts{QStringLiteral("ＭＳ 明朝"), QStringLiteral("ＭＳ Ｐ明朝"),
                      QStringLiteral("ＭＳ ゴシック"), QStringLiteral("ＭＳ Ｐゴシック")};
    PrinterBehaviour behaviour;          // given to every job opened
    std::vector<std::shared_ptr<PrintJobLog>> jobs;

    bool hasPrinter() override { return present; }
    QStringList verticalFonts() override { return present ? fonts : QStringList(); }
    std::unique_ptr<Printer> open(Paper paper, const QString &documentName) override
    {
        auto log = std::make_shared<PrintJobLog>();
        log->paper = paper;
        log->documentName = documentName;
        jobs.push_back(log);
        PrinterBehaviour b = behaviour;
        if (!present)
            b.failAtOnce = true;
        return std::make_unique<RecordingPrinter>(b, log);
    }
    const PrintJobLog &lastJob() const { return *jobs.back(); }
};

// Screen measurement with a fixed width per character and point (a different
// default from the printer's, so that centring shows).
class FixedTextMeasure : public TextMeasure {
public:
    explicit FixedTextMeasure(double twipsPerCharPerPoint = 22) : perCharPerPoint(twipsPerCharPerPoint) {}
    double perCharPerPoint;
    struct Query {
        QString text;
        PrintFont font;
    };
    std::vector<Query> queries;

    double widthTwips(const QString &text, const PrintFont &font) override
    {
        queries.push_back({text, font});
        return double(text.size()) * font.size * perCharPerPoint;
    }
};

// A printer provider that hands out recording printers and calls back on
// every page break and text, so that a test can act while a job runs.
class HookedPrinterProvider : public RecordingPrinterProvider {
public:
    std::function<void(int pagesSoFar)> onNewPage;
    std::function<void(const QString &text)> onText;

    std::unique_ptr<Printer> open(Paper paper, const QString &documentName) override
    {
        return std::make_unique<Hooked>(RecordingPrinterProvider::open(paper, documentName), *this);
    }

private:
    class Hooked : public Printer {
    public:
        Hooked(std::unique_ptr<Printer> inner, HookedPrinterProvider &owner)
            : inner_(std::move(inner)), owner_(owner)
        {
        }
        void setFont(const PrintFont &f) override { inner_->setFont(f); }
        double textWidth(const QString &t) override { return inner_->textWidth(t); }
        double textHeight(const QString &t) override { return inner_->textHeight(t); }
        void drawText(double x, double y, const QString &t) override
        {
            if (owner_.onText)
                owner_.onText(t);
            inner_->drawText(x, y, t);
        }
        void drawCentred(double x, double y, const QString &t, Writing w) override
        {
            if (owner_.onText)
                owner_.onText(t);
            inner_->drawCentred(x, y, t, w);
        }
        void drawLine(double x1, double y1, double x2, double y2) override { inner_->drawLine(x1, y1, x2, y2); }
        void newPage() override
        {
            inner_->newPage();
            if (owner_.onNewPage)
                owner_.onNewPage(++pages_);
        }
        void endDocument() override { inner_->endDocument(); }
        bool failed() const override { return inner_->failed(); }
        QString errorText() const override { return inner_->errorText(); }

    private:
        std::unique_ptr<Printer> inner_;
        HookedPrinterProvider &owner_;
        int pages_ = 0;
    };
};

} // namespace portome::test

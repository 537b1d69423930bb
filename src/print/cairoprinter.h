#pragma once
// The program's one renderer: pages drawn with Cairo from text shaped with
// HarfBuzz, as PDF for the printer and for PDF files, or as a picture for
// the preview, so that what the user sees is what prints. Positions are
// twips from the printable area's corner (kPrintableOrigin in from the
// paper's corner).
#include "print/printer.h"

#include <QString>
#include <cstddef>
#include <map>
#include <tuple>
#include <memory>
#include <optional>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_scaled_font cairo_scaled_font_t;

namespace portome {

class FontFace;
class PdfPacker;

// Where the bytes of a PDF job go. Destroyed before finish(), it drops what
// it was given.
class PdfOutput {
public:
    virtual ~PdfOutput() = default;
    // False when the bytes cannot be taken; error() says why.
    virtual bool write(const char *data, std::size_t size) = 0;
    // The document is complete: hand it on. Returns the cause of a failure.
    virtual std::optional<QString> finish() = 0;
    virtual QString error() const = 0;
};

class CairoPrinter : public Printer {
public:
    // A PDF document of pages of one paper size, written to output.
    static std::unique_ptr<CairoPrinter> pdf(Paper paper, const QString &title,
                                             std::unique_ptr<PdfOutput> output);
    // A picture of one page: the paper stretched over width x height pixels
    // of 32-bit premultiplied ARGB at pixels, stride bytes a line. Nothing is
    // painted but what is drawn.
    static std::unique_ptr<CairoPrinter> image(unsigned char *pixels, int width, int height, int stride,
                                               Paper paper);
    // A job that could not start: every call does nothing.
    static std::unique_ptr<CairoPrinter> failedJob(const QString &why);
    ~CairoPrinter() override;

    void setFont(const PrintFont &font) override;
    double textWidth(const QString &text) override;
    double textHeight(const QString &text) override;
    void drawText(double x, double y, const QString &text) override;
    void drawCentred(double x, double y, const QString &text, Writing writing) override;
    void drawLine(double x1, double y1, double x2, double y2) override;
    void newPage() override;
    void endDocument() override;
    bool failed() const override { return failed_; }
    QString errorText() const override { return error_; }

    // The colour of what is drawn from now on; black at the start.
    void setColour(double red, double green, double blue);

private:
    struct Run {
        FontFace *face;
        qsizetype from, to; // in the text, UTF-16
        std::vector<std::uint32_t> ids;
        std::vector<std::uint32_t> clusters; // the first character each glyph draws
        std::vector<double> x, y; // glyph origins from the text's origin, twips
    };
    struct Layout {
        QString text;
        PrintFont font;
        std::vector<Run> runs;
        double width = 0; // twips
    };

    CairoPrinter() = default;
    bool start(cairo_surface_t *surface, double scaleX, double scaleY);
    void fail(const QString &why);
    void checkStatus();
    bool drawing() const { return !failed_ && !ended_ && cr_; }
    FontFace *face();
    double sizeTwips() const { return font_.size * 20; }
    // a glyph's height: its size, flattened in a condensed column
    double heightTwips() const { return sizeTwips() * font_.condense; }
    // a glyph's width: its size, narrowed in a line fitted to its column
    double widthTwips() const { return sizeTwips() * font_.narrow; }
    double baselineOffset();
    cairo_scaled_font_t *scaledFont(FontFace *face);
    const Layout &layout(const QString &text);
    void flush();
    void release();

    static int writeOut(void *closure, const unsigned char *data, unsigned int length);

    cairo_surface_t *surface_ = nullptr;
    cairo_t *cr_ = nullptr;
    std::unique_ptr<PdfOutput> output_;
    std::unique_ptr<PdfPacker> packer_; // between Cairo and the output
    bool pdf_ = false;
    bool failed_ = false;
    bool ended_ = false;
    bool dropping_ = false; // abandoned: the output takes nothing more
    QString error_;

    PrintFont font_;
    FontFace *face_ = nullptr;
    bool faceKnown_ = false;
    // by face, size (twips), condensing and narrowing
    std::map<std::tuple<FontFace *, double, double, double>, cairo_scaled_font_t *> scaled_;
    std::vector<Layout> layouts_; // the texts measured last, for their drawing

    // the characters of the columns of one font, drawn as one text
    cairo_scaled_font_t *columnFont_ = nullptr;
    double columnStrike_ = 0; // twips between the two strikes of a face struck twice
    std::string columnUtf8_;
    std::vector<std::uint32_t> columnIds_;
    std::vector<double> columnGlyphX_, columnGlyphY_;
    std::vector<int> columnBytes_;
};

// PDF files: every job writes one file, which takes the place of the file of
// that name only when the job ends well; a failed or abandoned job leaves
// the file as it was.
class PdfFilePrinterProvider : public PrinterProvider {
public:
    explicit PdfFilePrinterProvider(QString path) : path_(std::move(path)) {}
    bool hasPrinter() override { return true; }
    QStringList verticalFonts() override;
    std::unique_ptr<Printer> open(Paper paper, const QString &documentName) override;
    const QString &path() const { return path_; }

private:
    QString path_;
};

} // namespace portome

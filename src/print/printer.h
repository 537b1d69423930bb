#pragma once
// The printer seam: what the program asks of a printer, in twips measured
// from the top-left corner of the printable area. Qt Core only; the real
// printers live in the renderer library, the recording one in the tests.
#include <QString>
#include <QStringList>
#include <memory>

namespace portome {

struct PrintFont {
    QString name;
    double size = 9;  // points
    bool bold = false;
    bool italic = false;
    // The share of its height a glyph keeps: below 1 for a text condensed
    // along its column (flattened, its width as it is).
    double condense = 1;
    // The share of its width a glyph keeps: below 1 for a line narrowed to
    // fit its column (its height as it is). Every printer narrows its
    // measure with it: textWidth is the width the narrowed line takes.
    double narrow = 1;
    friend bool operator==(const PrintFont &, const PrintFont &) = default;
};

enum class Paper {
    Postcard,    // Japanese postcard, 100 x 148 mm portrait
    A4Portrait,  // the address list, label sheets
    Chou3,       // 長形3号 envelope, 120 x 235 mm, upright
    Chou4,       // 長形4号 envelope, 90 x 205 mm
    Kaku2,       // 角形2号 envelope, 240 x 332 mm
};

struct PaperSize {
    double width;  // twips
    double height; // twips
};

constexpr PaperSize paperSize(Paper paper)
{
    constexpr double twipsPerMm = 1440 / 25.4;
    switch (paper) {
    case Paper::Postcard:
        return {100 * twipsPerMm, 148 * twipsPerMm};
    case Paper::Chou3:
        return {120 * twipsPerMm, 235 * twipsPerMm};
    case Paper::Chou4:
        return {90 * twipsPerMm, 205 * twipsPerMm};
    case Paper::Kaku2:
        return {240 * twipsPerMm, 332 * twipsPerMm};
    case Paper::A4Portrait:
        break;
    }
    return {210 * twipsPerMm, 297 * twipsPerMm};
}

// Where the printable area begins, in from the paper's left and top edges:
// 3.3 mm, the unprintable edge of a usual printer. Every page is drawn
// relative to the paper's corner with this origin, on every printer and in
// PDF files alike, so that the template's cells with the default offsets put
// the postal digits into the printed postal-code boxes.
inline constexpr double kPrintableOrigin = 187; // twips

// How the characters of a text are drawn: in their ordinary forms, or in
// the forms of vertical writing where the font has them (small kana high
// and to the right, 、。 in the upper right corner, brackets turned).
enum class Writing { Horizontal, Vertical };

// One print job. Text is drawn with its top-left corner at (x, y).
class Printer {
public:
    virtual ~Printer() = default;
    virtual void setFont(const PrintFont &font) = 0;
    virtual double textWidth(const QString &text) = 0;  // twips, current font
    virtual double textHeight(const QString &text) = 0; // twips, current font
    virtual void drawText(double x, double y, const QString &text) = 0;
    // Draws text centred on the vertical line at x by its own width, the top
    // of its line at y: one character of a vertical column.
    virtual void drawCentred(double x, double y, const QString &text, Writing writing)
    {
        (void)writing; // a printer without vertical forms prints the ordinary ones
        drawText(x - textWidth(text) / 2, y, text);
    }
    virtual void drawLine(double x1, double y1, double x2, double y2) = 0;
    virtual void newPage() = 0;
    // Ends the job and hands it on; a job destroyed before this is dropped.
    virtual void endDocument() = 0;
    // True once the job has failed; errorText says why.
    virtual bool failed() const = 0;
    virtual QString errorText() const = 0;
};

// The system's printer: whether there is one, its fonts, and new jobs.
class PrinterProvider {
public:
    virtual ~PrinterProvider() = default;
    virtual bool hasPrinter() = 0;
    // Fonts that can write Japanese vertically, by their ordinary names.
    virtual QStringList verticalFonts() = 0;
    // Starts a job; never null, but the job may report failed() at once.
    virtual std::unique_ptr<Printer> open(Paper paper, const QString &documentName) = 0;
};

// Measures text as the template sizes its cells: the width of a text in a
// font, as the label that holds it would be wide.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual double widthTwips(const QString &text, const PrintFont &font) = 0;
};

} // namespace portome

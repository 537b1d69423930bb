#pragma once
// The printer seam: what the program asks of a printer, in twips measured
// from the top-left corner of the printable area. Qt Core only; the real
// printers live in the window library, the recording one in the tests.
#include <QString>
#include <QStringList>
#include <memory>

namespace portome {

struct PrintFont {
    QString name;
    double size = 9;  // points
    bool bold = false;
    bool italic = false;
    friend bool operator==(const PrintFont &, const PrintFont &) = default;
};

enum class Paper {
    Postcard,    // Japanese postcard, 100 x 148 mm portrait
    A4Portrait,  // the address list
};

// One print job. Text is drawn with its top-left corner at (x, y).
class Printer {
public:
    virtual ~Printer() = default;
    virtual void setFont(const PrintFont &font) = 0;
    virtual double textWidth(const QString &text) = 0;  // twips, current font
    virtual double textHeight(const QString &text) = 0; // twips, current font
    virtual void drawText(double x, double y, const QString &text) = 0;
    virtual void drawLine(double x1, double y1, double x2, double y2) = 0;
    virtual void newPage() = 0;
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

// Measures text as the screen would show it: the print template sizes each
// cell to the width of its text in the template font.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual double widthTwips(const QString &text, const PrintFont &font) = 0;
};

} // namespace portome

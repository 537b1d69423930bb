#pragma once
// The peer of the benchmarks: the print path the program had before its own
// renderer, Qt's paint devices behind the printer seam, and the way it
// printed a card (every cell measured in the template font and again on the
// printer, drawn horizontally).
#include "print/printer.h"
#include "print/template.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPageSize>
#include <QString>

#include <memory>
#include <map>
#include <optional>

namespace portome {

// One print job on a paged paint device (a QPrinter or a QPdfWriter).
// Positions are twips from the top-left corner of the device's printable
// area; they become device units through the device's resolution.
class QtPrinter : public Printer {
public:
    // Starts painting on the device at once; if that fails the job is
    // failed() from the start.
    explicit QtPrinter(std::unique_ptr<QPagedPaintDevice> device);
    // A job that could not start: every call does nothing.
    static std::unique_ptr<QtPrinter> failedJob(const QString &why);
    ~QtPrinter() override;

    void setFont(const PrintFont &font) override;
    double textWidth(const QString &text) override;
    double textHeight(const QString &text) override;
    void drawText(double x, double y, const QString &text) override;
    void drawLine(double x1, double y1, double x2, double y2) override;
    void newPage() override;
    void endDocument() override;
    bool failed() const override { return m_failed; }
    QString errorText() const override { return m_error; }

private:
    QtPrinter() = default;
    void fail(const QString &why);
    bool deviceInError() const;
    bool drawing() const { return !m_failed && m_painter.isActive(); }

    std::unique_ptr<QPagedPaintDevice> m_device;
    QPainter m_painter;  // declared after the device: ends before it goes
    QFont m_font;
    // the metrics of m_font on the device, and the font they were made for:
    // a card sets the same few fonts over and over
    std::optional<QFontMetricsF> m_metrics;
    std::optional<PrintFont> m_current;
    const QFontMetricsF &metrics();
    double narrow() const { return m_current ? m_current->narrow : 1; }

    double m_dpiX = 1440;
    double m_dpiY = 1440;
    bool m_failed = false;
    QString m_error;
};

QPageSize pageSizeFor(Paper paper);

// The system's default printer (CUPS).
class SystemPrinterProvider : public PrinterProvider {
public:
    bool hasPrinter() override;
    QStringList verticalFonts() override;
    std::unique_ptr<Printer> open(Paper paper, const QString &documentName) override;
};

// Qt's own PDF output into one file, rewritten by every job; the page has no
// margins, so the printable area is the whole page.
class PdfPrinterProvider : public PrinterProvider {
public:
    explicit PdfPrinterProvider(QString path) : m_path(std::move(path)) {}
    bool hasPrinter() override { return true; }
    QStringList verticalFonts() override;
    std::unique_ptr<Printer> open(Paper paper, const QString &documentName) override;
    const QString &path() const { return m_path; }

private:
    QString m_path;
};

// The width of a text as the screen shows it, from the screen's logical
// resolution.
class ScreenTextMeasure : public TextMeasure {
public:
    double widthTwips(const QString &text, const PrintFont &font) override;

private:
    std::map<QString, QFontMetricsF> m_metrics; // by font
};

// A card printed as before: each cell centred on its width in the template
// font against its width on the printer.
bool printCardAsBefore(const Template &tpl, Printer &printer, TextMeasure &measure, const QString &fontName,
                       std::int16_t hgkh, std::int16_t hgkw);

} // namespace portome

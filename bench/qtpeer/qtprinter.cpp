/*
 * Implements the Qt print path: QtPrinter draws on any QPagedPaintDevice, either a system QPrinter
 * or a QPdfWriter, and takes every position and size in twips, converting them with the device's
 * logical DPI. The providers make the device, set its page size and margins, and hand it over to
 * QtPrinter; if any step fails, the job is already failed and keeps its first error.
 * ScreenTextMeasure measures text at screen resolution. printCardAsBefore sets that screen width
 * against the printer's own width to centre each template cell. Drawing calls check drawing()
 * first, endDocument finishes the output, and the destructor still ends a painter left active.
 */
#include "qtpeer/qtprinter.h"

#include "print/fontlibrary.h"

#include "ui/fonts.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QPen>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace portome {

namespace {

// A twip value times dpi / 1440 gives device pixels; for example 1440 twips at 1200 dpi is 1200
// pixels.
constexpr double TwipsPerInch = 1440.0;

QFont fontFor(const PrintFont &f)
{
    QFont font = uiFont(f.name, f.size, f.bold);
    font.setItalic(f.italic);
    return font;
}

} // namespace

// Every paper other than Postcard falls through to A4.
QPageSize pageSizeFor(Paper paper)
{
    switch (paper) {
    case Paper::Postcard:
        return QPageSize(QPageSize::Postcard);  // the Japanese postcard, 100 x 148 mm
    case Paper::A4Portrait:
        break;
    }
    return QPageSize(QPageSize::A4);
}

// --- QtPrinter -------------------------------------------------------------

QtPrinter::QtPrinter(std::unique_ptr<QPagedPaintDevice> device) : m_device(std::move(device))
{
    if (!m_device) {
        fail(u"印刷先がありません。"_s);
        return;
    }
    // The DPI is read once and checked for zero, because textWidth and textHeight divide by it.
    m_dpiX = m_device->logicalDpiX();
    m_dpiY = m_device->logicalDpiY();
    if (m_dpiX <= 0 || m_dpiY <= 0) {
        fail(u"印刷先の解像度が分かりません。"_s);
        return;
    }
    if (!m_painter.begin(m_device.get()) || deviceInError()) {
        fail(u"印刷を開始できません。"_s);
        return;
    }
    m_painter.setPen(QPen(Qt::black, 1.0));  // one device pixel
    // Starting from the painter's default font gives setFont a face to keep when it is called with
    // an empty name.
    m_font = m_painter.font();
}

std::unique_ptr<QtPrinter> QtPrinter::failedJob(const QString &why)
{
    // A job made this way has no device, so textWidth and textHeight return 0 and nothing is
    // drawn.
    std::unique_ptr<QtPrinter> job(new QtPrinter);
    job->fail(why);
    return job;
}

QtPrinter::~QtPrinter()
{
    // A job abandoned without endDocument still closes its output.
    if (m_painter.isActive())
        m_painter.end();
}

void QtPrinter::fail(const QString &why)
{
    // Only the first failure is recorded; later calls leave m_error as it was.
    if (m_failed)
        return;
    m_failed = true;
    m_error = why;
}

bool QtPrinter::deviceInError() const
{
    // Only a QPrinter reports a printer state, so a QPdfWriter never counts as in error here.
    const auto *printer = dynamic_cast<const QPrinter *>(m_device.get());
    return printer && (printer->printerState() == QPrinter::Error
                       || printer->printerState() == QPrinter::Aborted);
}

const QFontMetricsF &QtPrinter::metrics()
{
    // The metrics are built lazily against the device, so they measure in device pixels; setFont
    // resets them whenever the font changes.
    if (!m_metrics)
        m_metrics.emplace(m_font, m_device.get());
    return *m_metrics;
}

void QtPrinter::setFont(const PrintFont &font)
{
    // Setting the font it already has keeps the cached metrics.
    if (m_current && *m_current == font)
        return;
    m_current = font;
    m_metrics.reset();
    // An empty name keeps the face the job has and changes only the size
    // and style.
    if (font.name.isEmpty()) {
        m_font.setPointSizeF(font.size);
        m_font.setBold(font.bold);
        m_font.setItalic(font.italic);
    } else {
        m_font = fontFor(font);
    }
    // The font reaches the painter only while it is drawing; otherwise it is only stored in
    // m_font.
    if (drawing())
        m_painter.setFont(m_font);
}

double QtPrinter::textWidth(const QString &text)
{
    if (!m_device || m_failed)
        return 0;
    // Device pixels are converted back to twips after the narrowing factor is applied; for example
    // 600 px at 1200 dpi with narrow() of 1 gives 720 twips.
    return metrics().horizontalAdvance(text) * narrow() * TwipsPerInch / m_dpiX;
}

double QtPrinter::textHeight(const QString &text)
{
    Q_UNUSED(text);  // one line: the font's line height
    if (!m_device || m_failed)
        return 0;
    return metrics().height() * TwipsPerInch / m_dpiY;
}

void QtPrinter::drawText(double x, double y, const QString &text)
{
    if (!drawing() || text.isEmpty())
        return;
    // y is the top of the line, so the ascent is added to get the baseline in device pixels.
    const QPointF baseline(x * m_dpiX / TwipsPerInch, y * m_dpiY / TwipsPerInch + metrics().ascent());
    if (narrow() == 1) {
        m_painter.drawText(baseline, text);
        return;
    }
    // a narrowed line: squeezed across from its start, as it is measured
    m_painter.save();
    // Translating before scaling squeezes the text from its own start rather than from the page
    // edge.
    m_painter.translate(baseline);
    m_painter.scale(narrow(), 1);
    m_painter.drawText(QPointF(0, 0), text);
    m_painter.restore();
}

void QtPrinter::drawLine(double x1, double y1, double x2, double y2)
{
    if (!drawing())
        return;
    m_painter.drawLine(QPointF(x1 * m_dpiX / TwipsPerInch, y1 * m_dpiY / TwipsPerInch),
                       QPointF(x2 * m_dpiX / TwipsPerInch, y2 * m_dpiY / TwipsPerInch));
}

void QtPrinter::newPage()
{
    if (!drawing())
        return;
    if (!m_device->newPage() || deviceInError())
        fail(u"改ページできません。"_s);
}

void QtPrinter::endDocument()
{
    if (!m_painter.isActive())
        return;
    // The job fails if ending the painter fails or the printer reports an error afterwards.
    const bool ended = m_painter.end();
    if (!ended || deviceInError())
        fail(u"印刷を完了できません。"_s);
}

// --- SystemPrinterProvider ---------------------------------------------------

bool SystemPrinterProvider::hasPrinter()
{
    return !QPrinterInfo::defaultPrinter().isNull();
}

QStringList SystemPrinterProvider::verticalFonts()
{
    return FontLibrary::instance().verticalFonts();
}

std::unique_ptr<Printer> SystemPrinterProvider::open(Paper paper, const QString &documentName)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return QtPrinter::failedJob(u"既定のプリンタがありません。"_s);
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    if (!printer->isValid())
        return QtPrinter::failedJob(u"プリンタ %1 を使えません。"_s.arg(info.printerName()));
    printer->setDocName(documentName);
    printer->setFullPage(false);
    printer->setPageSize(pageSizeFor(paper));
    printer->setPageOrientation(QPageLayout::Portrait);
    // positions count from the printer's own printable area (its imageable
    // area), not from the margins Qt puts around every page by default
    const QPageLayout layout = printer->pageLayout();
    // Setting the margins to the printer's minimum makes (0, 0) the corner of its printable area.
    printer->setPageMargins(layout.minimumMargins(), layout.units());
    return std::make_unique<QtPrinter>(std::move(printer));
}

// --- PdfPrinterProvider ------------------------------------------------------

QStringList PdfPrinterProvider::verticalFonts()
{
    return FontLibrary::instance().verticalFonts();
}

std::unique_ptr<Printer> PdfPrinterProvider::open(Paper paper, const QString &documentName)
{
    auto writer = std::make_unique<QPdfWriter>(m_path);
    writer->setTitle(documentName);
    writer->setCreator(u"ぽるとめ"_s);
    // At 1200 dpi with zero margins, twips map to the page measured from its very edge.
    writer->setResolution(1200);
    writer->setPageLayout(QPageLayout(pageSizeFor(paper), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    return std::make_unique<QtPrinter>(std::move(writer));
}

// --- ScreenTextMeasure -------------------------------------------------------

double ScreenTextMeasure::widthTwips(const QString &text, const PrintFont &font)
{
    if (text.isEmpty())
        return 0;
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no primary screen, 96 dpi is assumed.
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    // One metrics object is cached for each combination of name, size, bold and italic.
    const QString key = font.name + u'|' + QString::number(font.size) + u'|' + QChar(font.bold ? u'b' : u'-')
        + QChar(font.italic ? u'i' : u'-');
    auto it = m_metrics.find(key);
    if (it == m_metrics.end())
        it = m_metrics.emplace(key, QFontMetricsF(fontFor(font))).first;
    return it->second.horizontalAdvance(text) * TwipsPerInch / dpi;
}

// --- the card as before -----------------------------------------------------------

bool printCardAsBefore(const Template &tpl, Printer &printer, TextMeasure &measure, const QString &fontName,
                       std::int16_t hgkh, std::int16_t hgkw)
{
    for (const TemplateCell &cell : tpl.cells) {
        if (printer.failed())
            return false;
        if (cell.text.isEmpty())
            continue;
        printer.setFont(PrintFont{fontName, cell.size, true, false});
        // The cell is measured on the screen in the template font, but printed and measured in the
        // chosen font.
        const double cellWidth = measure.widthTwips(cell.text, PrintFont{kTemplateFont, cell.size, true, false});
        const double textWidth = printer.textWidth(cell.text);
        // The printed text is centred in the cell's screen width; for example a cellWidth of 1000
        // and a textWidth of 900 move it 50 twips right, before the fixed -80 and +120 offsets and
        // the hgkw and hgkh shifts.
        printer.drawText(cell.left - 80 + (cellWidth - textWidth) / 2 - hgkw, cell.top + 120 - hgkh, cell.text);
    }
    return !printer.failed();
}

} // namespace portome

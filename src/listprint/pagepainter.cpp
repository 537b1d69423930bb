#include "listprint/pagepainter.h"

#include "ui/fonts.h"

#include <QPainter>

namespace portome {

namespace {
constexpr double kTwipsPerInch = 1440.0;
}

PagePainter::PagePainter(QPainter &painter, QPointF origin, double twipsPerUnitX, double twipsPerUnitY,
                         double dpi)
    : painter_(painter), origin_(origin), pxPerUnitX_(twipsPerUnitX * dpi / kTwipsPerInch),
      pxPerUnitY_(twipsPerUnitY * dpi / kTwipsPerInch)
{
    painter_.setPen(QPen(Qt::black, 0)); // a hairline: one pixel at any scale
}

QPointF PagePainter::toDevice(double x, double y) const
{
    return {origin_.x() + x * pxPerUnitX_, origin_.y() + y * pxPerUnitY_};
}

const QFontMetricsF &PagePainter::metrics()
{
    if (!metrics_)
        metrics_.emplace(font_, painter_.device());
    return *metrics_;
}

void PagePainter::setFont(const PrintFont &font)
{
    if (current_ && *current_ == font)
        return;
    current_ = font;
    font_ = uiFont(font.name, font.size, font.bold);
    font_.setItalic(font.italic);
    metrics_.reset();
    painter_.setFont(font_);
}

double PagePainter::textWidth(const QString &text)
{
    return metrics().horizontalAdvance(text) * narrow() / pxPerUnitX_;
}

double PagePainter::textHeight(const QString &)
{
    return metrics().height() / pxPerUnitY_;
}

void PagePainter::drawText(double x, double y, const QString &text)
{
    if (text.isEmpty())
        return;
    // (x, y) is the text's top-left corner; Qt draws from the baseline
    const QPointF baseline = toDevice(x, y) + QPointF(0, metrics().ascent());
    if (narrow() == 1) {
        painter_.drawText(baseline, text);
        return;
    }
    // a narrowed line: the glyphs and their advances squeezed across from
    // the text's start, as the printer narrows them
    painter_.save();
    painter_.translate(baseline);
    painter_.scale(narrow(), 1);
    painter_.drawText(QPointF(0, 0), text);
    painter_.restore();
}

void PagePainter::drawLine(double x1, double y1, double x2, double y2)
{
    painter_.drawLine(toDevice(x1, y1), toDevice(x2, y2));
}

} // namespace portome

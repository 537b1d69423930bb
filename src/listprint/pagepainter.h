#pragma once
// The printer seam on a screen painter: the list preview draws its page
// with the very routines that print it. Positions are in the units of the
// drawing surface, each a fixed fraction of a twip across and down.
#include "print/printer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPointF>
#include <optional>

class QPainter;

namespace portome {

class PagePainter : public Printer {
public:
    // origin: where unit (0, 0) lies on the painter's device, in pixels;
    // twipsPerUnitX/Y: the size of one unit; dpi: the device's resolution.
    PagePainter(QPainter &painter, QPointF origin, double twipsPerUnitX, double twipsPerUnitY, double dpi);

    void setFont(const PrintFont &font) override;
    double textWidth(const QString &text) override;
    double textHeight(const QString &text) override;
    void drawText(double x, double y, const QString &text) override;
    void drawLine(double x1, double y1, double x2, double y2) override;
    void newPage() override {}
    void endDocument() override {}
    bool failed() const override { return false; }
    QString errorText() const override { return {}; }

private:
    QPointF toDevice(double x, double y) const;
    const QFontMetricsF &metrics();
    double narrow() const { return current_ ? current_->narrow : 1; }

    QPainter &painter_;
    QPointF origin_;
    double pxPerUnitX_;
    double pxPerUnitY_;
    QFont font_;
    std::optional<PrintFont> current_;
    std::optional<QFontMetricsF> metrics_;
};

} // namespace portome

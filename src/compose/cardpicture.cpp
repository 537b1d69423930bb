/*
 * Paints the postcard preview. Free functions draw the card, its shadow, the postal-code boxes and
 * the printed stamp, postmark and lottery strip with QPainter in widget pixels, and Drawing is a
 * mouse-transparent widget that runs a given paint callback. CardFace shows the printed side:
 * setContent marks it stale, and paintEvent re-renders it through CairoPrinter into a device-pixel
 * image when it is stale or resized, then draws red frames around overflowing columns. Template
 * positions are twips measured from the printable origin, and toPixels scales them to the widget
 * by the postcard paper size. Characters cut off from an overflowing column are printed in red
 * below it, as far as the card's bottom allows.
 */
#include "compose/cardpicture.h"

#include "core/characters.h"
#include "print/cairoprinter.h"
#include "print/fontlibrary.h"
#include "print/overflow.h"
#include "ui/fonts.h"

#include <QPainterPath>
#include <QtMath>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace portome::cardpicture {

namespace {

// A font whose glyphs are px pixels tall, whatever the screen.
QFont pixelFont(const QString &family, double px, bool bold = false)
{
    // The point size passed here is replaced by a pixel size, rounded and at least 1.
    QFont f = uiFont(family, 9, bold);
    f.setPixelSize(std::max(1, qRound(px)));
    return f;
}

void drawCentred(QPainter &p, const QRectF &box, const QString &text)
{
    p.drawText(box, Qt::AlignCenter, text);
}

// A five-petalled plum blossom centred on c.
void paintBlossom(QPainter &p, QPointF c, double radius, const QColor &petal, const QColor &heart)
{
    // Five petals, one every 72° from the top (-90°). Each centre lies radius - petalR from c, so
    // each petal's outer edge reaches radius. Example: radius 10 gives petalR 4.2 and centres 5.8
    // away.
    const double petalR = radius * 0.42;
    p.setPen(Qt::NoPen);
    p.setBrush(petal);
    for (int i = 0; i < 5; ++i) {
        const double a = qDegreesToRadians(-90.0 + 72.0 * i);
        p.drawEllipse(QPointF(c.x() + std::cos(a) * (radius - petalR), c.y() + std::sin(a) * (radius - petalR)),
                      petalR, petalR);
    }
    p.setBrush(Qt::white);
    p.drawEllipse(c, radius * 0.28, radius * 0.28);
    p.setBrush(heart);
    for (int i = 0; i < 5; ++i) {
        // Starting at -54°, which is 36° past the first petal, the five dots fall between the
        // petals on the white heart.
        const double a = qDegreesToRadians(-54.0 + 72.0 * i);
        p.drawEllipse(QPointF(c.x() + std::cos(a) * radius * 0.17, c.y() + std::sin(a) * radius * 0.17),
                      radius * 0.05, radius * 0.05);
    }
}

} // namespace

Drawing::Drawing(QWidget *parent, Paint paint) : QWidget(parent), paint_(std::move(paint))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Drawing::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paint_(p, QRectF(rect()));
}

void paintCard(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(QColor(128, 128, 128), 1));
    p.setBrush(QColor(255, 255, 253));
    // Insetting by half a pixel puts the 1-pixel outline on pixel centres inside r.
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
}

void paintShadow(QPainter &p, const QRectF &r)
{
    p.fillRect(r, QColor(64, 64, 64));
}

void paintPostalBox(QPainter &p, const QRectF &r, double lineWidth, bool dotted)
{
    QPen pen(kPostRed, lineWidth);
    if (dotted)
        pen.setStyle(Qt::DotLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The inset of half the line width keeps the whole stroke within r, even when the line is
    // thick.
    const double half = lineWidth / 2;
    p.drawRect(r.adjusted(half, half, -half, -half));
}

void paintStamp(QPainter &p, const QRectF &r)
{
    // the printed stamp: a double red frame, a plum blossom on a branch,
    // the value and the country name
    const double w = r.width(), h = r.height();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kPostRed, 1));
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    // The inner frame is inset 7% of the width and 6% of the height, and its pen is w/40 wide but
    // at least 1 pixel.
    const QRectF inner = r.adjusted(w * 0.07, h * 0.06, -w * 0.07, -h * 0.06);
    p.setPen(QPen(kPostRed, std::max(1.0, w / 40)));
    p.drawRect(inner);

    // the branch
    QPainterPath branch;
    branch.moveTo(inner.left() + inner.width() * 0.08, inner.top() + inner.height() * 0.72);
    branch.cubicTo(inner.left() + inner.width() * 0.35, inner.top() + inner.height() * 0.55,
                   inner.left() + inner.width() * 0.55, inner.top() + inner.height() * 0.62,
                   inner.right() - inner.width() * 0.1, inner.top() + inner.height() * 0.28);
    p.setPen(QPen(kPostRed, std::max(1.2, w / 30), Qt::SolidLine, Qt::RoundCap));
    p.drawPath(branch);
    const QColor petal = kPostRed;
    paintBlossom(p, QPointF(inner.center().x() + inner.width() * 0.08, inner.top() + inner.height() * 0.34),
                 inner.width() * 0.26, petal, kPostRed);
    paintBlossom(p, QPointF(inner.left() + inner.width() * 0.27, inner.top() + inner.height() * 0.58),
                 inner.width() * 0.15, petal, kPostRed);
    p.setBrush(kPostRed);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(inner.right() - inner.width() * 0.12, inner.top() + inner.height() * 0.52),
                  inner.width() * 0.05, inner.width() * 0.05);

    // the value and the name
    p.setPen(kPostRed);
    // Font sizes follow inner's height, so the stamp's text scales with the rectangle it is given.
    p.setFont(pixelFont(u"ＭＳ Ｐゴシック"_s, inner.height() * 0.24, true));
    p.drawText(QRectF(inner.left(), inner.bottom() - inner.height() * 0.3, inner.width() * 0.94,
                      inner.height() * 0.3),
               Qt::AlignRight | Qt::AlignVCenter, u"50"_s);
    p.setFont(pixelFont(u"ＭＳ Ｐゴシック"_s, inner.height() * 0.1, true));
    p.drawText(QRectF(inner.left() + inner.width() * 0.06, inner.bottom() - inner.height() * 0.27,
                      inner.width() * 0.6, inner.height() * 0.22),
               Qt::AlignLeft | Qt::AlignVCenter, u"NIPPON"_s);
    p.setFont(pixelFont(u"ＭＳ 明朝"_s, inner.height() * 0.11));
    p.drawText(QRectF(inner.left() + inner.width() * 0.06, inner.top() + inner.height() * 0.03,
                      inner.width() * 0.6, inner.height() * 0.14),
               Qt::AlignLeft | Qt::AlignVCenter, u"日本郵便"_s);
}

void paintPostmark(QPainter &p, const QRectF &r)
{
    // the 年賀 mark: a red ring around 年 over 賀
    const double d = std::min(r.width(), r.height() * 0.78);
    const QRectF ring(r.center().x() - d / 2, r.top() + 1.5, d - 1, d - 1);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kPostRed, std::max(1.2, d / 26)));
    p.drawEllipse(ring);
    p.setPen(QPen(kPostRed, std::max(0.8, d / 60)));
    p.drawEllipse(ring.adjusted(d * 0.07, d * 0.07, -d * 0.07, -d * 0.07));
    p.setPen(kPostRed);
    p.setFont(pixelFont(u"ＭＳ 明朝"_s, d * 0.3, true));
    drawCentred(p, QRectF(ring.left(), ring.top() + d * 0.14, ring.width(), d * 0.34), u"年"_s);
    drawCentred(p, QRectF(ring.left(), ring.top() + d * 0.5, ring.width(), d * 0.34), u"賀"_s);
    // the bars below the ring, as on the printed mark
    const double barTop = ring.bottom() + (r.bottom() - ring.bottom()) * 0.35;
    p.setPen(QPen(kPostRed, std::max(1.0, d / 40)));
    p.drawLine(QPointF(ring.left() + d * 0.15, barTop), QPointF(ring.right() - d * 0.15, barTop));
    p.drawLine(QPointF(ring.left() + d * 0.25, barTop + (r.bottom() - barTop) * 0.5),
               QPointF(ring.right() - d * 0.25, barTop + (r.bottom() - barTop) * 0.5));
}

void paintLotteryStrip(QPainter &p, const QRectF &r)
{
    // the lottery strip: the red caption and frame, the number in blue
    const QRectF frame = r.adjusted(0.5, 0.5, -0.5, -0.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kPostRed, 1));
    p.drawRoundedRect(frame, 2, 2);
    // The left 30% of the frame holds the two-line caption; the rest holds the number.
    const double captionWidth = frame.width() * 0.3;
    p.drawLine(QPointF(frame.left() + captionWidth, frame.top()),
               QPointF(frame.left() + captionWidth, frame.bottom()));
    p.setFont(pixelFont(u"ＭＳ Ｐゴシック"_s, frame.height() * 0.3, true));
    p.drawText(QRectF(frame.left(), frame.top() + 1, captionWidth, frame.height() / 2 - 1),
               Qt::AlignCenter, u"お年玉付"_s);
    p.drawText(QRectF(frame.left(), frame.center().y(), captionWidth, frame.height() / 2 - 1),
               Qt::AlignCenter, u"郵便はがき"_s);

    const QRectF numbers(frame.left() + captionWidth, frame.top(), frame.width() - captionWidth,
                         frame.height());
    p.setPen(kLotteryBlue);
    p.setFont(pixelFont(u"ＭＳ Ｐゴシック"_s, frame.height() * 0.34, true));
    p.drawText(numbers.adjusted(numbers.width() * 0.05, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
               u"くじ番号"_s);
    p.setFont(pixelFont(u"ＭＳ Ｐゴシック"_s, frame.height() * 0.5, true));
    p.drawText(numbers.adjusted(numbers.width() * 0.3, 0, -numbers.width() * 0.05, 0),
               Qt::AlignRight | Qt::AlignVCenter, u"Ａ 組　１２３４５６"_s);
}

// --- the printed side ------------------------------------------------------------

CardText::CardText(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

namespace {

// The first cell of a column and the twips between its first two cells. step stays 0 for a column
// with a single cell.
struct ColumnPlace {
    const TemplateCell *first = nullptr;
    double step = 0; // twips from one cell to the next
};

ColumnPlace placeOf(const Template &tpl, CellSource column)
{
    ColumnPlace place;
    // Cells are scanned in template order, and the scan stops at the column's second cell.
    for (const TemplateCell &c : tpl.cells) {
        if (c.source != column)
            continue;
        if (!place.first)
            place.first = &c;
        else {
            place.step = c.top - place.first->top;
            break;
        }
    }
    return place;
}

// How many of the characters cut off from a column stand on the card below
// its last cell.
int shownCut(const Overflow &o, const ColumnPlace &place, std::int16_t hgkh)
{
    // The card's bottom in template coordinates: the paper height less the printable origin.
    const double bottom = paperSize(Paper::Postcard).height - kPrintableOrigin;
    int n = 0;
    while (n < characterCount(o.cut)) {
        // The n-th cut character stands one pitch below the previous one, after the fitted
        // characters. It is counted only while its bottom (the top plus the size × 20 twips per
        // point) stays above the card's bottom; counting stops at the first one that would cross
        // it. Callers must pass a place with a first cell.
        const double top = place.first->top + o.fit.pitch * (o.fit.characters + n) + 120 - hgkh;
        if (top + place.first->size * 20 > bottom)
            break;
        ++n;
    }
    return n;
}

} // namespace

CardFace::CardFace(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CardFace::setContent(const Content &content)
{
    // The same content is ignored only when the image is up to date; a pending re-render is still
    // requested.
    if (content == content_ && !stale_)
        return;
    content_ = content;
    stale_ = true;
    update();
}

QPointF CardFace::toPixels(double x, double y) const
{
    const PaperSize paper = paperSize(Paper::Postcard);
    // Example: x = -kPrintableOrigin maps to pixel 0, and x = paper width - kPrintableOrigin maps
    // to the full widget width.
    return {(x + kPrintableOrigin) * width() / paper.width, (y + kPrintableOrigin) * height() / paper.height};
}

std::vector<CellSource> CardFace::framedColumns() const
{
    std::vector<CellSource> out;
    for (const Overflow &o : overflowingColumns(content_.card)) {
        // The name columns are framed only when names are shown, matching render, which blanks
        // them otherwise.
        if (content_.namesShown
            || (o.column != CellSource::NameColumn && o.column != CellSource::SecondNameColumn))
            out.push_back(o.column);
    }
    return out;
}

QRectF CardFace::columnFrame(CellSource column) const
{
    // Positions come from the empty template, so the frame does not depend on the card's text.
    const Template tpl = emptyTemplate();
    const ColumnPlace place = placeOf(tpl, column);
    if (!place.first)
        return {};
    const double em = place.first->size * 20;
    const double axis = cellAxis(*place.first, content_.print.hgkw);
    const double top = cellTop(*place.first, content_.print.hgkh);
    // Without overflow, the frame spans all the column's cells. For an overflowing column it spans
    // the fitted characters plus the cut ones shown, at the fit's pitch, and the last one is em ×
    // condense tall.
    double bottom = top + place.step * (columnCells(column) - 1) + em;
    for (const Overflow &o : overflowingColumns(content_.card)) {
        if (o.column == column) {
            const int rows = o.fit.characters + shownCut(o, place, content_.print.hgkh);
            bottom = top + o.fit.pitch * (rows - 1) + em * o.fit.condense;
        }
    }
    // The frame stands 12% of an em clear of the characters on each side.
    const double margin = em * 0.12;
    return QRectF(toPixels(axis - em / 2 - margin, top - margin), toPixels(axis + em / 2 + margin, bottom + margin));
}

void CardFace::render()
{
    const qreal ratio = devicePixelRatioF();
    // The image is sized in device pixels and tagged with the ratio, so it is painted at the
    // widget's logical size.
    image_ = QImage((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image_.setDevicePixelRatio(ratio);
    image_.fill(Qt::transparent);
    // A null image, such as at zero size, leaves stale_ set, so the next paint tries again.
    if (image_.isNull())
        return;
    // Cairo draws straight into the image's bytes, using its stride.
    auto job = CairoPrinter::image(image_.bits(), image_.width(), image_.height(), int(image_.bytesPerLine()),
                                   Paper::Postcard);
    Template tpl = fillTemplate(content_.card, content_.senderMode);
    if (!content_.namesShown) {
        for (TemplateCell &c : tpl.cells) {
            if (c.source == CellSource::NameColumn || c.source == CellSource::SecondNameColumn)
                c.text.clear();
        }
    }
    // One measurer is shared by every CardFace and every render.
    static FontTextMeasure measure;
    printCard(tpl, *job, measure, content_.print);

    // what does not fit, in red below the column's cells
    job->setColour(kPostRed.redF(), kPostRed.greenF(), kPostRed.blueF());
    const std::vector<CellSource> framed = framedColumns();
    for (const Overflow &o : overflowingColumns(content_.card)) {
        const ColumnPlace place = placeOf(tpl, o.column);
        // Only framed columns are printed, so blanked name columns never show their cut text.
        if (!place.first || std::find(framed.begin(), framed.end(), o.column) == framed.end())
            continue;
        TemplateCell cell = *place.first;
        cell.condense = o.fit.condense;
        const int shown = shownCut(o, place, content_.print.hgkh);
        for (int k = 0; k < shown; ++k) {
            // The k-th cut character goes one pitch below the last fitted one, condensed as the
            // fitted ones are.
            cell.top = place.first->top + o.fit.pitch * (o.fit.characters + k);
            cell.text = characterAt(o.cut, k);
            printCell(cell, *job, measure, content_.print);
        }
    }
    // The job is ended before stale_ is cleared and before the image is painted.
    job->endDocument();
    stale_ = false;
}

void CardFace::paintEvent(QPaintEvent *)
{
    // Re-renders also when the device size no longer matches, as after a resize or a change of
    // screen ratio.
    if (stale_ || image_.size() != (QSizeF(size()) * devicePixelRatioF()).toSize())
        render();
    QPainter p(this);
    p.drawImage(QPointF(0, 0), image_);
    const std::vector<CellSource> framed = framedColumns();
    if (framed.empty())
        return;
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kPostRed, 1.5));
    p.setBrush(Qt::NoBrush);
    // The frames are drawn over the image in widget pixels, outside the Cairo job.
    for (const CellSource column : framed)
        p.drawRect(columnFrame(column));
}

} // namespace portome::cardpicture

#pragma once
// The drawn picture of a New Year's postcard behind the preview's columns:
// the card, its shadow, the postal-code boxes, the printed stamp, the 年賀
// postmark and the lottery-number strip.
#include <QColor>
#include <QPainter>
#include <QWidget>
#include <functional>

namespace portome::cardpicture {

inline const QColor kPostRed(205, 32, 40);
inline const QColor kLotteryBlue(30, 70, 160);

void paintCard(QPainter &p, const QRectF &r);
void paintShadow(QPainter &p, const QRectF &r);
void paintPostalBox(QPainter &p, const QRectF &r, double lineWidth, bool dotted);
void paintStamp(QPainter &p, const QRectF &r);
void paintPostmark(QPainter &p, const QRectF &r);
void paintLotteryStrip(QPainter &p, const QRectF &r);

// A control that is only a drawing; it lets the mouse through.
class Drawing : public QWidget {
public:
    using Paint = std::function<void(QPainter &, const QRectF &)>;
    Drawing(QWidget *parent, Paint paint);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    Paint paint_;
};

} // namespace portome::cardpicture

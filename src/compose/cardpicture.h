#pragma once
// The drawn picture of a New Year's postcard behind the preview's columns:
// the card, its shadow, the postal-code boxes, the printed stamp, the 年賀
// postmark and the lottery-number strip.
#include "core/card.h"
#include "print/template.h"

#include <QColor>
#include <QImage>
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

// A text of the card picture: the card face draws it, the control only
// holds it under the control's name.
class CardText : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    explicit CardText(QWidget *parent = nullptr);
    QString text() const { return text_; }
    void setText(const QString &text) { text_ = text; }

private:
    QString text_;
};

// The printed side of the card over the picture: the template's cells drawn
// by the printer's renderer at the picture's scale, so that the preview
// shows the glyphs and places that print. A column whose text goes past its
// cells is framed in red, the characters cut off standing in red below its
// last cell; neither is ever printed.
class CardFace : public QWidget {
    Q_OBJECT
public:
    struct Content {
        ComposedCard card;
        SenderMode senderMode = SenderMode::None;
        CardPrint print;
        bool namesShown = true; // the two name columns
        friend bool operator==(const Content &, const Content &) = default;
    };

    explicit CardFace(QWidget *parent);
    // Draws the card anew when it changed.
    void setContent(const Content &content);
    const Content &content() const { return content_; }
    // The columns framed as not fitting, in the order of the template.
    std::vector<CellSource> framedColumns() const;
    // The frame of a column, in the widget's pixels.
    QRectF columnFrame(CellSource column) const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void render();
    QPointF toPixels(double x, double y) const; // printable-area twips

    Content content_;
    QImage image_;
    bool stale_ = true;
};

} // namespace portome::cardpicture

#pragma once
// The preview's picture of an envelope or a label sheet: the page of the
// medium at its true proportions in the card's place, drawn by the printer's
// renderer, with the postal boxes or the labels outlined as the paper has
// them printed (the outlines themselves never print).
#include "media/mediajob.h"

#include <QImage>
#include <QWidget>

namespace portome::media {

class MediumFace : public QWidget {
    Q_OBJECT
public:
    explicit MediumFace(QWidget *parent = nullptr);
    void setContent(const Medium &m, const ComposedCard &card, const CardPrint &print, const LabelText &label,
                    int firstLabel);
    // Where the page is drawn inside the control.
    QRectF pageRect() const;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    void render();
    const Medium *medium_ = nullptr;
    ComposedCard card_;
    CardPrint print_;
    LabelText label_;
    int firstLabel_ = 1;
    QImage image_;
};

} // namespace portome::media

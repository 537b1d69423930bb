/*
 * Draws a scaled preview of an envelope or label-sheet page in the card's place. setContent stores
 * a pointer to the medium and copies of the card, print settings and label text, then renders the
 * page once into image_ through the printer's image renderer. resizeEvent renders again at the new
 * size. paintEvent only draws that image and adds a shadow, the outlines of the boxes or labels,
 * and a border. Until setContent has been called, nothing is rendered or painted, and the medium
 * must stay alive while this widget holds its pointer.
 */
#include "compose/mediumface.h"

#include "print/cairoprinter.h"

#include <QPainter>

namespace portome::media {

MediumFace::MediumFace(QWidget *parent) : QWidget(parent)
{
    // Clicks pass through to the controls underneath, so this overlay never takes the mouse.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MediumFace::setContent(const Medium &m, const ComposedCard &card, const CardPrint &print, const LabelText &label,
                            int firstLabel)
{
    medium_ = &m;
    card_ = card;
    print_ = print;
    label_ = label;
    firstLabel_ = firstLabel;
    // render runs before update, so the repaint finds an image built from the new content.
    render();
    update();
}

QRectF MediumFace::pageRect() const
{
    if (!medium_)
        return {};
    // room for the page's shadow at the right and the bottom
    const double roomW = width() - 8, roomH = height() - 10;
    // The smaller ratio keeps the page's proportions while fitting both sides. For example, a
    // 200×300 room and a 100×200 medium give min(2, 1.5) = 1.5, a 150×300 page whose left edge is
    // (200−150)/2 = 25.
    const double scale = std::min(roomW / medium_->width, roomH / medium_->height);
    const double w = medium_->width * scale, h = medium_->height * scale;
    return {(roomW - w) / 2, (roomH - h) / 2, w, h};
}

void MediumFace::resizeEvent(QResizeEvent *)
{
    render();
}

void MediumFace::render()
{
    if (!medium_ || width() <= 0 || height() <= 0)
        return;
    const QRectF page = pageRect();
    const qreal ratio = devicePixelRatioF();
    // The buffer is sized in device pixels and then tagged with the ratio, so it is drawn at the
    // page's logical size but stays sharp on high-density screens.
    image_ = QImage((page.size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    if (image_.isNull())
        return;
    image_.setDevicePixelRatio(ratio);
    // The fill gives the page its paper colour before the renderer draws onto the same pixels.
    image_.fill(Qt::white);
    auto job = CairoPrinter::image(image_.bits(), image_.width(), image_.height(), int(image_.bytesPerLine()),
                                   medium_->paper);
    if (medium_->kind == Kind::LabelSheet)
        printLabel(*job, *medium_, std::clamp(firstLabel_, 1, medium_->labels.count()) - 1, label_, print_);
    else
        printEnvelopeFront(*job, *medium_, card_, print_);
    job->endDocument();
}

void MediumFace::paintEvent(QPaintEvent *)
{
    if (!medium_)
        return;
    QPainter p(this);
    const QRectF page = pageRect();
    // The 3-pixel offset stays inside the 8 and 10 pixels of room that pageRect leaves at the
    // right and bottom.
    p.fillRect(page.translated(3, 3), QColor(0, 0, 0, 60)); // its shadow
    p.drawImage(page.topLeft(), image_);
    // The scale comes from the drawn width, so the outlines line up with the rendered image.
    const double scale = page.width() / medium_->width;
    const auto inPage = [&](const Rect &r) {
        return QRectF(page.left() + r.left * scale, page.top() + r.top * scale, r.width * scale, r.height * scale);
    };
    if (medium_->kind == Kind::LabelSheet) {
        p.setPen(QPen(QColor(150, 150, 150), 1));
        for (int n = 0; n < medium_->labels.count(); ++n)
            p.drawRect(inPage(medium_->labels.label(n)));
    } else {
        p.setPen(QPen(QColor(205, 32, 40), 1));
        for (const Rect &b : medium_->envelope.boxes)
            p.drawRect(inPage(b));
    }
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(page);
}

} // namespace portome::media

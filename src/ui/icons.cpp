/*
 * Loads the program's icon from bundled pictures and paints the main menu's button pictures in
 * code on a transparent 32-pixel square. The shared card drawing scales every line width and
 * offset to the rectangle it is given. That lets the same code draw the larger card of the new
 * entry picture and the smaller one above the printer.
 */
#include "icons.h"

#include <QPainter>
#include <QPixmap>

namespace portome::ui {

namespace {
QPixmap canvas(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    return pm;
}

// Draws three red squares along the top right and three dark lines below them, each line further
// left ending one box higher. On the 18-wide card, box is 2.25, so the lines stop 2.25, 4.5 and
// 6.75 above the bottom.
void drawCard(QPainter &p, QRectF r)
{
    p.setPen(QPen(QColor(90, 90, 90), r.width() / 24));
    p.setBrush(QColor(255, 253, 240));
    p.drawRect(r);
    const double box = r.width() / 8;
    p.setPen(QPen(QColor(220, 40, 40), r.width() / 32));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(r.right() - box * (3.6 - i * 1.1), r.top() + box * 0.5, box, box * 1.2));
    p.setPen(QPen(QColor(40, 40, 40), r.width() / 20));
    for (int i = 0; i < 3; ++i) {
        const double x = r.right() - box * (1.5 + i * 1.4);
        p.drawLine(QPointF(x, r.top() + box * 2.4), QPointF(x, r.bottom() - box * (1 + i)));
    }
}
} // namespace

QIcon programIcon()
{
    // The same pictures the desktop's menu shows (data/icons), built in.
    QIcon icon;
    // Adding one file per size lets QIcon pick the picture closest to the size asked for.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1x%1/apps/io.github.portome.Portome.png").arg(size),
                     QSize(size, size));
    return icon;
}

QIcon menuButtonIcon(int button)
{
    const int size = 32;
    QPixmap pm = canvas(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    switch (button) {
    case 1: case 2: case 3: case 4: { // lists: lines of a list, marked in colour
        const QColor mark[] = {QColor(60, 90, 160), QColor(200, 40, 40), QColor(40, 140, 70), QColor(150, 90, 30)};
        p.setPen(QPen(QColor(60, 60, 60), 2));
        for (int i = 0; i < 4; ++i)
            p.drawLine(11, 7 + i * 6, 28, 7 + i * 6);
        p.setPen(Qt::NoPen);
        // Indexing mark[button - 1] stays in range only because this case takes just the numbers 1
        // to 4.
        p.setBrush(mark[button - 1]);
        for (int i = 0; i < 4; ++i)
            p.drawRect(3, 5 + i * 6, 5, 5);
        break;
    }
    case 5: // a new entry: a card and a plus
        drawCard(p, QRectF(4, 2, 18, 26));
        p.setPen(QPen(QColor(40, 140, 70), 4));
        p.drawLine(24, 16, 24, 30);
        p.drawLine(17, 23, 31, 23);
        break;
    case 6: // printing: a printer with a card
        // The card is drawn first so that the printer body painted after it covers the card's
        // lower part (card from 1 to 19, body from 15 to 27).
        drawCard(p, QRectF(9, 1, 14, 18));
        p.setPen(QPen(QColor(60, 60, 60), 2));
        p.setBrush(QColor(200, 200, 210));
        p.drawRoundedRect(QRectF(3, 15, 26, 12), 3, 3);
        break;
    // Any number outside 1 to 6, including 7, gets the door.
    default: // the door out
        p.setPen(QPen(QColor(80, 60, 40), 2));
        p.setBrush(QColor(170, 120, 70));
        p.drawRect(QRectF(8, 3, 16, 26));
        p.setBrush(QColor(250, 220, 80));
        p.drawEllipse(QPointF(20, 17), 2, 2);
        break;
    }
    // Painting is ended before the pixmap is handed to the icon.
    p.end();
    return QIcon(pm);
}

} // namespace portome::ui

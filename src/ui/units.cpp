#include "units.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QVariant>
#include <cmath>
#include <optional>

namespace portome::ui {

double screenDpi()
{
    if (QScreen *s = QGuiApplication::primaryScreen())
        return s->logicalDotsPerInch();
    return 96.0;
}

int twipsToPx(double twips) { return int(std::lround(twips * screenDpi() / 1440.0)); }

double pxToTwips(int px) { return px * 1440.0 / screenDpi(); }

namespace {
// A window placed in twips remembers where: as long as it has not moved
// since, its position reads back as the same twips, not as the pixel it was
// rounded to (else every start and end of the program would creep).
const char *const kPlacedTwips = "portomePlacedTwips";
const char *const kPlacedPx = "portomePlacedPx";

std::optional<QPointF> placedTwips(const QWidget *w)
{
    const QVariant px = w->property(kPlacedPx);
    if (!px.isValid() || px.toPoint() != w->frameGeometry().topLeft())
        return std::nullopt;
    return w->property(kPlacedTwips).toPointF(); // (left, top)
}
} // namespace

double windowTop(const QWidget *w)
{
    if (const auto placed = placedTwips(w))
        return placed->y();
    return pxToTwips(w->frameGeometry().top());
}

double windowLeft(const QWidget *w)
{
    if (const auto placed = placedTwips(w))
        return placed->x();
    return pxToTwips(w->frameGeometry().left());
}

void moveWindowTwips(QWidget *w, double top, double left)
{
    auto clampPx = [](double twips) {
        const double px = twips * screenDpi() / 1440.0;
        return int(std::lround(std::clamp(px, -1e6, 1e6)));
    };
    const QPoint px(clampPx(left), clampPx(top));
    w->move(px);
    w->setProperty(kPlacedTwips, QPointF(left, top));
    w->setProperty(kPlacedPx, w->frameGeometry().topLeft());
}

QPoint placeOnScreenTwips(double top, double left, double width, double height,
                          double screenWidth, double screenHeight)
{
    if (top <= 0)
        top = 0;
    if (left <= 0)
        left = 0;
    if (left >= screenWidth - width)
        left = screenWidth - width;
    if (top >= screenHeight - height)
        top = screenHeight - height;
    return QPoint(int(std::lround(left)), int(std::lround(top)));
}

void placeOnScreen(QWidget *w)
{
    QScreen *s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    const QRect screen = s ? s->geometry() : QRect(0, 0, 1024, 768);
    const QRect frame = w->frameGeometry();
    const QPoint p = placeOnScreenTwips(windowTop(w), windowLeft(w), pxToTwips(frame.width()),
                                        pxToTwips(frame.height()), pxToTwips(screen.width()),
                                        pxToTwips(screen.height()));
    moveWindowTwips(w, p.y(), p.x());
}

void centreWindowOn(QWidget *w, const QWidget *on)
{
    const QSize theirs = on->frameGeometry().size();
    QSize mine = w->frameGeometry().size();
    // a window not shown yet has no frame; it gets the one its opener has
    if (mine == w->size())
        mine += theirs - on->size();
    moveWindowTwips(w, windowTop(on) + (pxToTwips(theirs.height()) - pxToTwips(mine.height())) / 2,
                    windowLeft(on) + (pxToTwips(theirs.width()) - pxToTwips(mine.width())) / 2);
}

void showWindowAt(QWidget *w, double top, double left)
{
    if (!w)
        return;
    moveWindowTwips(w, top, left);
    placeOnScreen(w);
    w->show();
}

} // namespace portome::ui

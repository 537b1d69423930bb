#include "units.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <map>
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

// The frame last seen around a window of each kind (Qt::Window,
// Qt::Dialog...), and around any window: the best guess for a window the
// window manager has not framed yet.
std::map<int, QMargins> &framesSeen()
{
    static std::map<int, QMargins> seen;
    return seen;
}
std::optional<QMargins> &lastFrameSeen()
{
    static std::optional<QMargins> seen;
    return seen;
}

const char *const kPlacementName = "portome_placement";

// Follows one top-level window's frame. Qt knows a frame only while the
// window is shown and the window manager has framed it; before that (a
// window not shown yet, or hidden and shown again) Qt takes the inside for
// the frame. So this remembers where the window was put and the frame it
// was last seen with, and places the inside itself.
class Placement : public QObject {
public:
    explicit Placement(QWidget *w) : QObject(w), w_(w)
    {
        setObjectName(QString::fromLatin1(kPlacementName));
        w->installEventFilter(this);
    }

    // The frame the window manager draws now, if the window is framed.
    std::optional<QMargins> liveFrame() const
    {
        if (!w_->isVisible())
            return std::nullopt;
        QWindow *h = w_->windowHandle();
        if (!h || !h->handle())
            return std::nullopt;
        const QMargins m = h->frameMargins();
        if (m.isNull())
            return std::nullopt;
        return m;
    }

    // Notes the frame and its place while the window is framed.
    void observe()
    {
        const std::optional<QMargins> m = liveFrame();
        if (!m)
            return;
        frame_ = *m;
        framesSeen()[int(w_->windowType())] = *m;
        lastFrameSeen() = *m;
        lastFramePx_ = w_->geometry().topLeft() - QPoint(m->left(), m->top());
        framedSincePlaced_ = true;
    }

    // The frame now, or the one the window (or its kind) was last seen with.
    QMargins frame()
    {
        observe();
        if (const std::optional<QMargins> m = liveFrame())
            return *m;
        if (frame_)
            return *frame_;
        const auto seen = framesSeen().find(int(w_->windowType()));
        if (seen != framesSeen().end())
            return seen->second;
        return lastFrameSeen().value_or(QMargins());
    }

    // The frame's top-left corner in pixels.
    QPoint framePx()
    {
        observe();
        if (liveFrame())
            return *lastFramePx_;
        // placed and not framed since: where it was put
        if (placed_ && !framedSincePlaced_ && w_->geometry().topLeft() == insideWhenPlaced_)
            return targetPx_;
        // hidden after it was framed: where it was last seen
        if (!w_->isVisible() && lastFramePx_)
            return *lastFramePx_;
        // never created: Qt keeps the frame's corner as the window's place
        if (!w_->testAttribute(Qt::WA_WState_Created))
            return w_->pos();
        const QMargins m = frame();
        return w_->geometry().topLeft() - QPoint(m.left(), m.top());
    }

    // The frame's corner in twips: the twips it was placed at while it is
    // still there, not the pixel they were rounded to (else every start and
    // end of the program would creep).
    QPointF frameTwips()
    {
        const QPoint px = framePx();
        if (placed_ && px == targetPx_)
            return targetTwips_;
        return QPointF(pxToTwips(px.x()), pxToTwips(px.y()));
    }

    void place(const QPointF &twips, const QPoint &px)
    {
        placed_ = true;
        targetTwips_ = twips;
        targetPx_ = px;
        framedSincePlaced_ = false;
        if (!w_->testAttribute(Qt::WA_WState_Created)) {
            // Qt asks the window manager to put the frame there when it
            // first shows the window
            w_->move(px);
        } else {
            // a window created once is placed by its inside
            const QMargins m = frame();
            framedSincePlaced_ = false;
            w_->setGeometry(QRect(px + QPoint(m.left(), m.top()), w_->size()));
        }
        insideWhenPlaced_ = w_->geometry().topLeft();
        observe();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == w_) {
            switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Paint:
            case QEvent::WindowActivate:
            case QEvent::WindowDeactivate:
                observe();
                break;
            default:
                break;
            }
        }
        return false;
    }

private:
    QWidget *w_;
    std::optional<QMargins> frame_;
    std::optional<QPoint> lastFramePx_;
    bool placed_ = false;
    bool framedSincePlaced_ = false;
    QPointF targetTwips_;
    QPoint targetPx_;
    QPoint insideWhenPlaced_;
};

Placement *placementOf(const QWidget *w)
{
    auto *self = const_cast<QWidget *>(w);
    if (auto *p = self->findChild<Placement *>(QString::fromLatin1(kPlacementName),
                                               Qt::FindDirectChildrenOnly))
        return p;
    return new Placement(self);
}

QSize outerSizePx(const QWidget *w)
{
    const QMargins m = placementOf(w)->frame();
    return w->size().grownBy(m);
}

} // namespace

void trackPlacement(QWidget *w) { placementOf(w); }

double windowTop(const QWidget *w) { return placementOf(w)->frameTwips().y(); }

double windowLeft(const QWidget *w) { return placementOf(w)->frameTwips().x(); }

double windowWidth(const QWidget *w) { return pxToTwips(outerSizePx(w).width()); }

double windowHeight(const QWidget *w) { return pxToTwips(outerSizePx(w).height()); }

void moveWindowTwips(QWidget *w, double top, double left)
{
    auto clampPx = [](double twips) {
        const double px = twips * screenDpi() / 1440.0;
        return int(std::lround(std::clamp(px, -1e6, 1e6)));
    };
    placementOf(w)->place(QPointF(left, top), QPoint(clampPx(left), clampPx(top)));
}

void centreWindowOn(QWidget *w, const QWidget *on)
{
    moveWindowTwips(w, windowTop(on) + (windowHeight(on) - windowHeight(w)) / 2,
                    windowLeft(on) + (windowWidth(on) - windowWidth(w)) / 2);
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
    const double top = windowTop(w), left = windowLeft(w);
    const QPoint p = placeOnScreenTwips(top, left, windowWidth(w), windowHeight(w),
                                        pxToTwips(screen.width()), pxToTwips(screen.height()));
    // a window already inside keeps its twips exactly
    if (p.x() == std::lround(left) && p.y() == std::lround(top))
        return;
    moveWindowTwips(w, p.y(), p.x());
}

void showWindowAt(QWidget *w, double top, double left)
{
    if (!w)
        return;
    moveWindowTwips(w, top, left);
    placeOnScreen(w);
    w->show();
}

namespace {
constexpr double kMenuBelow = 1400;        // a large window's top above the menu's
constexpr double kMenuBelowPreview = 1450; // the preview's
constexpr double kMenuRight = 2400;        // a large window's left of the menu's
} // namespace

WindowPlace placeAboveMenu(WindowPlace menu)
{
    return {menu.top - kMenuBelow, menu.left - kMenuRight};
}

WindowPlace menuPlaceIn(WindowPlace window)
{
    return {window.top + kMenuBelow, window.left + kMenuRight};
}

WindowPlace previewPlaceAbove(WindowPlace opener)
{
    return {opener.top - kMenuBelowPreview, opener.left - kMenuRight};
}

WindowPlace menuPlaceInPreview(WindowPlace preview)
{
    return {preview.top + kMenuBelowPreview, preview.left + kMenuRight};
}

WindowPlace placeOf(const QWidget *w)
{
    return {windowTop(w), windowLeft(w)};
}

} // namespace portome::ui

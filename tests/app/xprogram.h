#pragma once
// The whole program on a real X server with a window manager
// (tests/support/under_x.sh): its settings file, keys pressed in its windows,
// and the places its windows land at, read from the X server.
#include "support/programrun.h"
#include "support/xwindows.h"
#include "ui/units.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace portome::test {

// A window's place in twips: its frame's top-left corner.
struct Place {
    double top = 0;
    double left = 0;
};

inline QPoint px(double top, double left) { return QPoint(ui::twipsToPx(left), ui::twipsToPx(top)); }
inline QPoint px(Place p) { return px(p.top, p.left); }

// The TOP and LEFT lines of the settings file.
inline QString topAndLeft(const Run &run)
{
    const QStringList lines = QString::fromLatin1(readBytes(run.d.file(kSettingsFile))).split(QStringLiteral("\r\n"));
    return lines.mid(1, 2).join(u' ');
}

inline QString topAndLeft(Place p)
{
    return QStringLiteral("TOP=%1 LEFT=%2").arg(p.top).arg(p.left);
}

inline void writeSettings(Run &run, double top, double left)
{
    writeBytes(run.d.file(kSettingsFile),
               QStringLiteral("[PORTOME]\r\nTOP=%1\r\nLEFT=%2\r\n").arg(top).arg(left).toLatin1());
}

// Presses a key in a window as the user does: once the window is active.
inline void press(QWidget *w, Qt::Key key)
{
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w, key);
}

// The screen's size in twips.
inline QSizeF screenTwips()
{
    const QRect s = QGuiApplication::primaryScreen()->geometry();
    return QSizeF(ui::pxToTwips(s.width()), ui::pxToTwips(s.height()));
}

// Where placeOnScreen leaves a window of that outer size (pixels, frame
// included) that was put at `p`: a window already inside keeps its twips.
inline Place keptOnScreen(Place p, QSize outer)
{
    const QSizeF screen = screenTwips();
    const QPoint kept = ui::placeOnScreenTwips(p.top, p.left, ui::pxToTwips(outer.width()),
                                               ui::pxToTwips(outer.height()), screen.width(), screen.height());
    if (kept.x() == qRound(p.left) && kept.y() == qRound(p.top))
        return p;
    return Place{double(kept.y()), double(kept.x())};
}

// A window of outer size `outer` centred on one at `on` of outer size
// `onOuter`, frame on frame.
inline Place centredOn(Place on, QSize onOuter, QSize outer)
{
    return Place{on.top + ui::pxToTwips(onOuter.height() - outer.height()) / 2,
                 on.left + ui::pxToTwips(onOuter.width() - outer.width()) / 2};
}

// Whether the window is shown with its frame at `want` (the X server's word),
// reads back those twips, and tells its outer size as the X server has it.
// Says what differs in `why`.
inline bool placedAt(const QWidget *w, Place want, QByteArray *why)
{
    const QByteArray name = w->objectName().toLatin1();
    const QPoint corner = waitFrameAt(w, px(want));
    const auto frame = xFrame(w);
    auto fail = [&](const QString &what) {
        *why = name + ": " + what.toUtf8();
        return false;
    };
    if (!frame)
        return fail(QStringLiteral("not shown framed"));
    if (corner != px(want))
        return fail(QStringLiteral("frame at %1,%2 instead of %3,%4")
                        .arg(corner.x()).arg(corner.y()).arg(px(want).x()).arg(px(want).y()));
    if (qAbs(ui::windowTop(w) - want.top) > 0.01 || qAbs(ui::windowLeft(w) - want.left) > 0.01)
        return fail(QStringLiteral("reads back top %1 left %2 instead of %3 %4")
                        .arg(ui::windowTop(w)).arg(ui::windowLeft(w)).arg(want.top).arg(want.left));
    const QSize outer(ui::twipsToPx(ui::windowWidth(w)), ui::twipsToPx(ui::windowHeight(w)));
    if (outer != frame->outer.size())
        return fail(QStringLiteral("outer size %1x%2 instead of %3x%4")
                        .arg(outer.width()).arg(outer.height()).arg(frame->outer.width()).arg(frame->outer.height()));
    return true;
}

// The outer size of a shown window, frame included, as the X server has it.
inline QSize outerSize(const QWidget *w)
{
    const auto frame = waitFramed(w);
    return frame ? frame->outer.size() : QSize();
}

} // namespace portome::test

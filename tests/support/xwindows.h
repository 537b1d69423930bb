#pragma once
// What the X server and the window manager show of a window, read with the X
// tools (xwininfo, xprop) rather than asked of Qt: for window tests that run
// on a real X server with a window manager (tests/support/under_x.sh).
#include <QMargins>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>
#include <optional>

namespace portome::test {

inline QString runX(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(5000))
        return {};
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

inline QString windowId(const QWidget *w) { return QString::number(w->winId()); }

// One property of the window as xprop prints it ("NAME(TYPE) = ...").
inline QString xprop(const QWidget *w, const char *property)
{
    return runX(QStringLiteral("xprop"), {QStringLiteral("-id"), windowId(w), QString::fromLatin1(property)});
}

// The numbers of a property of 32-bit values, in order.
inline QList<qint64> xpropNumbers(const QWidget *w, const char *property)
{
    const QString text = xprop(w, property);
    const int eq = text.indexOf(u'=');
    QList<qint64> values;
    if (eq < 0)
        return values;
    for (const QString &part : text.mid(eq + 1).split(u',')) {
        bool ok = false;
        const qint64 v = part.trimmed().toLongLong(&ok, 0);
        if (ok)
            values.append(v);
    }
    return values;
}

// The frame the user sees: its outer rectangle on the screen, and the
// window manager's frame extents. Empty while the window is not framed.
struct XFrame {
    QRect outer;
    QMargins extents;
};

inline std::optional<XFrame> xFrame(const QWidget *w)
{
    const QList<qint64> e = xpropNumbers(w, "_NET_FRAME_EXTENTS"); // left, right, top, bottom
    if (e.size() != 4)
        return std::nullopt;
    const QString info = runX(QStringLiteral("xwininfo"), {QStringLiteral("-id"), windowId(w)});
    auto number = [&](const char *label) -> std::optional<int> {
        const QRegularExpression re(QString::fromLatin1(label) + QStringLiteral(":\\s*(-?\\d+)"));
        const QRegularExpressionMatch m = re.match(info);
        if (!m.hasMatch())
            return std::nullopt;
        return m.captured(1).toInt();
    };
    const auto x = number("Absolute upper-left X"), y = number("Absolute upper-left Y");
    const auto width = number("Width"), height = number("Height");
    if (!x || !y || !width || !height || !info.contains(QStringLiteral("IsViewable")))
        return std::nullopt;
    const QMargins m{int(e[0]), int(e[2]), int(e[1]), int(e[3])};
    return XFrame{QRect(*x, *y, *width, *height).marginsAdded(m), m};
}

// Waits until the window is shown framed with its frame's corner at `px`
// (at most a few seconds) and returns the corner last seen, or (-9999,
// -9999) when it never was framed.
inline QPoint waitFrameAt(const QWidget *w, QPoint px)
{
    QPoint seen(-9999, -9999);
    for (int i = 0; i < 100; ++i) {
        if (const auto f = xFrame(w)) {
            seen = f->outer.topLeft();
            if (seen == px)
                break;
        }
        QTest::qWait(30);
    }
    QTest::qWait(30); // the window manager's last word reaches Qt too
    return seen;
}

// Waits until the window is framed and returns its frame.
inline std::optional<XFrame> waitFramed(const QWidget *w)
{
    for (int i = 0; i < 100; ++i) {
        if (const auto f = xFrame(w)) {
            QTest::qWait(30);
            return xFrame(w);
        }
        QTest::qWait(30);
    }
    return std::nullopt;
}

} // namespace portome::test

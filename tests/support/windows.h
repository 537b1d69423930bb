#pragma once
// Helpers for window tests: finding a shown window, acting inside a modal
// one, and comparing window places in twips.
#include <QApplication>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace portome::test {

// The shown top-level window of that objectName, or null.
inline QWidget *visibleWindow(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

// Runs `act` on the window `name` once it is shown modally (from inside its
// own event loop); a window that act left open is closed afterwards, so that
// a failed check inside act cannot leave the test waiting.
template <class F> void whenShown(const QString &name, F act)
{
    auto *timer = new QTimer;
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [timer, name, act] {
        if (QWidget *w = visibleWindow(name)) {
            timer->stop();
            timer->deleteLater();
            QPointer<QWidget> guard(w);
            act(w);
            if (guard && guard->isVisible())
                guard->close();
        }
    });
    timer->start();
}

// Two places in twips that agree to within a pixel.
inline bool near(double a, double b) { return qAbs(a - b) < 16; }

} // namespace portome::test

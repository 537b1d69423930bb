#pragma once
// Finding a window's controls by their objectName in window tests. A control
// that is not there stops the test at once, naming it and its window.
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QWidget>

namespace portome::test {

template <class T = QWidget> T *child(QWidget *w, const QString &name)
{
    T *c = w->findChild<T *>(name);
    if (!c)
        qFatal("no control %s in %s", qPrintable(name), qPrintable(w->objectName()));
    return c;
}

inline QPushButton *btn(QWidget *w, const QString &name) { return child<QPushButton>(w, name); }
inline QLineEdit *box(QWidget *w, const QString &name) { return child<QLineEdit>(w, name); }
inline QRadioButton *opt(QWidget *w, const QString &name) { return child<QRadioButton>(w, name); }
inline QAction *act(QWidget *w, const QString &name) { return child<QAction>(w, name); }

} // namespace portome::test

/*
 * Shows the program's boxes through QMessageBox. It maps the caller's icon and button set onto
 * Qt's, and maps the button Qt reports back to an Answer. The buttons get Japanese captions, and a
 * busy cursor is swapped for the arrow only while the box is open.
 */
#include "messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace portome::ui {

Answer QtMessageService::show(QWidget *parent, Icon icon, Buttons buttons, const QString &text)
{
    QMessageBox box(parent);
    box.setWindowTitle(QStringLiteral("ぽるとめ"));
    box.setText(text);
    switch (icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Error: box.setIcon(QMessageBox::Critical); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    }
    QMessageBox::StandardButtons set;
    // Esc or closing the box gives the escape button. That is Cancel where the set has one, No for
    // the yes/no sets, and Ok when Ok is the only button.
    QMessageBox::StandardButton escape = QMessageBox::Ok;
    switch (buttons) {
    case Buttons::Ok: set = QMessageBox::Ok; escape = QMessageBox::Ok; break;
    case Buttons::OkCancel: set = QMessageBox::Ok | QMessageBox::Cancel; escape = QMessageBox::Cancel; break;
    case Buttons::YesNo:
    case Buttons::YesNoSafe: set = QMessageBox::Yes | QMessageBox::No; escape = QMessageBox::No; break;
    case Buttons::YesNoCancel:
        set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        escape = QMessageBox::Cancel;
        break;
    case Buttons::RetryCancel: set = QMessageBox::Retry | QMessageBox::Cancel; escape = QMessageBox::Cancel; break;
    }
    box.setStandardButtons(set);
    box.setEscapeButton(escape);
    // YesNoSafe differs from YesNo only here: No becomes the default, so pressing Enter does not
    // confirm.
    if (buttons == Buttons::YesNoSafe)
        box.setDefaultButton(QMessageBox::No);
    // Japanese captions on the buttons
    auto caption = [&](QMessageBox::StandardButton b, const char16_t *t) {
        // box.button returns null for a button that is not in the set, so each caption is applied
        // only where its button exists.
        if (auto *btn = box.button(b))
            btn->setText(QString::fromUtf16(t));
    };
    caption(QMessageBox::Ok, u"OK");
    caption(QMessageBox::Cancel, u"キャンセル");
    caption(QMessageBox::Yes, u"はい(&Y)");
    caption(QMessageBox::No, u"いいえ(&N)");
    caption(QMessageBox::Retry, u"再試行(&R)");
    // a box asked for in the middle of a long step (the start-up's hourglass)
    // still gets the ordinary pointer
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int pressed = box.exec();
    if (busy)
        QApplication::restoreOverrideCursor();
    switch (pressed) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Retry: return Answer::Retry;
    // Cancel and any other value map by the button set: a yes/no box answers No, and every other
    // box answers Cancel.
    default: return buttons == Buttons::YesNo || buttons == Buttons::YesNoSafe ? Answer::No : Answer::Cancel;
    }
}

void QtMessageService::beep() { QApplication::beep(); }

} // namespace portome::ui

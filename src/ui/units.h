#pragma once
// Twips (1/1440 inch) to pixels with the screen's logical resolution, and the
// rule that keeps a placed window on the screen.
#include <QPoint>
#include <QSize>

class QWidget;

namespace portome::ui {

double screenDpi();
int twipsToPx(double twips);
double pxToTwips(int px);

// A top-level window's top and left in twips (its frame's corner).
double windowTop(const QWidget *w);
double windowLeft(const QWidget *w);
void moveWindowTwips(QWidget *w, double top, double left);

// Keeps a window on the screen: top and left at least 0, right and bottom
// edges inside the screen, in this order.
void placeOnScreen(QWidget *w);
// Places a top-level window centred on another, frame on frame: top = its
// top + (its height - this height) / 2, likewise left.
void centreWindowOn(QWidget *w, const QWidget *on);
// Shows a window again at (top, left) twips, kept on the screen: the way a
// closing window returns to the one that opened it.
void showWindowAt(QWidget *w, double top, double left);
// The same rule on plain numbers (twips), for tests.
QPoint placeOnScreenTwips(double top, double left, double width, double height,
                          double screenWidth, double screenHeight);

} // namespace portome::ui

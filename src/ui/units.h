#pragma once
// Twips (1/1440 inch) to pixels with the screen's logical resolution, and the
// rule that keeps a placed window on the screen.
//
// A top-level window's place in twips is the top-left corner of its frame
// (title bar and border included), and its width and height are its outer
// size on screen, whether or not it has been shown yet: the window manager
// frames a window only once it is shown, so until then the frame is the one
// this window, or another window of its kind, was last seen with.
#include <QPoint>
#include <QSize>

class QWidget;

namespace portome::ui {

double screenDpi();
int twipsToPx(double twips);
double pxToTwips(int px);

// A top-level window's top and left in twips (its frame's corner). A place
// set with moveWindowTwips reads back as the same twips while the window
// stays there.
double windowTop(const QWidget *w);
double windowLeft(const QWidget *w);
// A top-level window's outer width and height in twips (frame included).
double windowWidth(const QWidget *w);
double windowHeight(const QWidget *w);
// Puts the window's frame corner at (top, left) twips.
void moveWindowTwips(QWidget *w, double top, double left);
// Places w centred on `on`, frame on frame: top = its top + (its height -
// this height) / 2, likewise left, with outer sizes.
void centreWindowOn(QWidget *w, const QWidget *on);

// Keeps a window on the screen: top and left at least 0, right and bottom
// edges inside the screen, in this order.
void placeOnScreen(QWidget *w);
// Shows a window again at (top, left) twips, kept on the screen: the way a
// closing window returns to the one that opened it.
void showWindowAt(QWidget *w, double top, double left);
// The same rule on plain numbers (twips), for tests.
QPoint placeOnScreenTwips(double top, double left, double width, double height,
                          double screenWidth, double screenHeight);

// Where the program's windows stand relative to one another, in twips. The
// main menu sits inside the large windows it opens, as their lower right:
// a list, the entry window or the print menu has its corner 1400 twips
// above and 2400 left of the menu's; the postcard preview, taller, 1450
// above.
struct WindowPlace {
    double top = 0, left = 0;
};
// A large window (list, entry window, print menu) opened from the menu at `menu`.
WindowPlace placeAboveMenu(WindowPlace menu);
// The main menu shown again by a large window at `window`.
WindowPlace menuPlaceIn(WindowPlace window);
// The postcard preview opened from the menu (or print menu) at `opener`.
WindowPlace previewPlaceAbove(WindowPlace opener);
// The main menu or print menu shown again by the preview at `preview`.
WindowPlace menuPlaceInPreview(WindowPlace preview);
// A window's own place.
WindowPlace placeOf(const QWidget *w);

// Follows a window's frame from now on (its place while hidden, its frame
// before it is shown). Every FormWindow does this from its start; the other
// helpers start it for any window they are handed.
void trackPlacement(QWidget *w);

} // namespace portome::ui

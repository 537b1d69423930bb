#pragma once
// The hints an X window manager reads about what the user may do with a
// window, for the program's fixed-size windows.
class QWidget;

namespace portome::ui {

// Tells the window manager, in the Motif hints, that a fixed-size window can
// be moved and closed, minimised only when it has a minimise button, and
// neither resized nor maximised. Qt writes these hints from the window flags
// but always offers resizing. Call it once the window has its native window
// and before it is mapped (a show event); it does nothing off X.
//
// Window managers differ in what they honour: openbox 3.6 takes from the
// Motif hints only whether to decorate at all, and draws its minimise and
// maximise buttons on every normal or dialog window (maximising a fixed-size
// window does nothing there).
void setFixedWindowHints(QWidget *window, bool minimizeButton);

// True when the windows have somewhere to appear: a platform that needs no
// server (offscreen), a Wayland display named for a Wayland platform, or an X
// server that accepts a connection. Asked before the application object
// exists, whose platform would otherwise abort the program without one.
bool displayReachable();

} // namespace portome::ui

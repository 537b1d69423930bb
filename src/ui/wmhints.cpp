/*
 * Writes the Motif window-manager hints onto the X window of a fixed-size window, and checks for a
 * display before the application object exists. setFixedWindowHints returns early when the
 * platform is not xcb, when the native window is not created yet, or when there is no connection
 * or atom. Otherwise it interns the atom, fills the five words and replaces the property.
 * displayReachable needs no Qt object: it reads the environment and, for X, opens and closes a raw
 * connection of its own.
 */
#include "wmhints.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <cstdint>
#include <cstdlib>
#include <xcb/xcb.h>

namespace portome::ui {

namespace {
// The Motif window manager hints: flags, functions, decorations, input mode,
// status.
enum : uint32_t {
    HintFunctions = 1,
    HintDecorations = 2,
    FuncMove = 4,
    FuncMinimize = 8,
    FuncClose = 32,
    DecorBorder = 2,
    DecorTitle = 8,
    DecorMenu = 16,
    DecorMinimize = 32,
};
} // namespace

void setFixedWindowHints(QWidget *window, bool minimizeButton)
{
    // the offscreen platform answers to the X interface too, without a server
    if (QGuiApplication::platformName() != u"xcb" || !window->testAttribute(Qt::WA_WState_Created))
        return;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c)
        return;
    static const char name[] = "_MOTIF_WM_HINTS";
    // sizeof name - 1 leaves out the terminating NUL, because xcb takes the atom name as a length
    // and bytes.
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
    if (!reply)
        return;
    const xcb_atom_t atom = reply->atom;
    // xcb allocates the reply, and the caller must release it with free; only the atom is kept.
    std::free(reply);
    // Flags say that functions and decorations are both given. Neither mask carries a resize or
    // maximise bit, so only move, close and the optional minimise remain. Input mode and status
    // stay 0.
    const uint32_t hints[5] = {
        HintFunctions | HintDecorations,
        FuncMove | FuncClose | (minimizeButton ? FuncMinimize : 0u),
        DecorBorder | DecorTitle | DecorMenu | (minimizeButton ? DecorMinimize : 0u),
        0,
        0,
    };
    // The atom also serves as the property type. Format 32 with 5 elements matches the array, and
    // the flush sends the request before the window is mapped.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), atom, atom, 32, 5, hints);
    xcb_flush(c);
}

bool displayReachable()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.contains("wayland") && !qgetenv("WAYLAND_DISPLAY").isEmpty())
        return true;
    // Any other named platform needs no server. An empty variable, an xcb one, or a Wayland one
    // without WAYLAND_DISPLAY falls through to a real X connection attempt.
    if (!platform.isEmpty() && !platform.contains("xcb") && !platform.contains("wayland"))
        return true;
    int screen = 0;
    xcb_connection_t *c = xcb_connect(nullptr, &screen);
    const bool ok = c && !xcb_connection_has_error(c);
    if (c)
        xcb_disconnect(c);
    return ok;
}

} // namespace portome::ui

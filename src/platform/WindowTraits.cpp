/*
 * Asks an X11 window manager to leave a window out of the taskbar by adding an atom to the
 * window's state property. Without an X11 connection, or when an atom cannot be had, it does
 * nothing.
 */
#include "platform/WindowTraits.h"

#include <QGuiApplication>
#include <QWidget>

#include <cstring>
#include <xcb/xcb.h>

namespace platform {

namespace {
xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    // Zero for only_if_exists makes the server create a missing name, so XCB_ATOM_NONE points to a
    // failed request.
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (reply == nullptr)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    // xcb hands over the reply in malloc memory that the caller must free.
    std::free(reply);
    return atom;
}
} // namespace

void skipTaskbar(QWidget *window)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr)
        return;
    xcb_connection_t *connection = x11->connection();
    const xcb_atom_t state = internAtom(connection, "_NET_WM_STATE");
    const xcb_atom_t skip = internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skip == XCB_ATOM_NONE)
        return;
    // Set before the window is mapped; Qt keeps states it does not manage.
    const auto id = static_cast<xcb_window_t>(window->winId());
    // Appending one 32-bit atom keeps the states already in the property.
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 1, &skip);
    // xcb buffers requests; this sends the change now.
    xcb_flush(connection);
}

} // namespace platform

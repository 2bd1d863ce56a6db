#pragma once

#include <QPoint>

class QRect;
class QSize;
class QWidget;

namespace platform {

// Keeps a top-level window out of the desktop's task bar (on X11 through the
// window manager's skip-taskbar state; elsewhere it does nothing).
void skipTaskbar(QWidget *window);

// Where a window whose frame is frame big goes for it to stand in the middle
// of screen.
QPoint centredPosition(const QRect &screen, const QSize &frame);

// Centres a top-level window on the primary screen: at once as it stands
// (before it is shown no frame is known, and with no window manager there is
// none), and again, frame included, when the window manager tells the frame
// it put around the window (on X11 its _NET_FRAME_EXTENTS), unless the window
// has been moved away meanwhile. Under a window manager that never tells the frame
// (wlroots compositors through XWayland) the window is left to the manager's placement.
void centreOnScreen(QWidget *window);

// Asks for the keyboard focus once, when the window manager has framed the
// window (on X11). Not every window manager gives the focus by itself:
// openbox leaves a window kept off the task bar without it.
void takeFocusWhenFramed(QWidget *window);

// Gives window the keyboard focus back when box, another top-level window,
// is closed, as the window manager may leave it nowhere.
void returnFocusOnClose(QWidget *box, QWidget *window);

} // namespace platform

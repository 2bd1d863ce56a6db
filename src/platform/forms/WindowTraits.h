#pragma once

class QWidget;

namespace platform {

// Keeps a top-level window out of the desktop's task bar (on X11 through the
// window manager's skip-taskbar state; elsewhere it does nothing).
void skipTaskbar(QWidget *window);

} // namespace platform

#pragma once

class QWidget;

namespace platform {

// Asks the window manager to leave a top-level window out of the task bar,
// without changing what kind of window it is. Call it before the window is
// first shown. Does nothing where the windowing system has no such wish.
void keepOffTaskbar(QWidget *window);

} // namespace platform

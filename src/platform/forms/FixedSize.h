#pragma once

class QWidget;

namespace platform {

// Keeps a top-level window of fixed size at that size. Window managers that honour the size
// hints never change it; those that maximise or resize it anyway (wlroots compositors, such as
// labwc, through XWayland: their maximise button and shortcut, a program's resize request) are
// asked to give it back, by the window itself.
void keepFixedSize(QWidget *window);

} // namespace platform

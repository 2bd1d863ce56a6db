#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace platform {

// A modal message box with a title, one OK button and no icon; returns when
// it has been closed.
void messageBox(QWidget *parent, const QString &text, const QString &title);

// Tests record the boxes instead of showing them; an empty function restores
// the real box.
using MessageBoxHook = std::function<void(const QString &text, const QString &title)>;
void setMessageBoxHook(MessageBoxHook hook);

} // namespace platform

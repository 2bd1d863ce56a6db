#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class QWidget;

namespace platform {

// Show command: a normal, activated window.
inline constexpr int SW_SHOWNORMAL = 1;

// Results above this mean the shell carried the request out.
inline constexpr std::intptr_t kShellExecuteFailedMax = 32;

// Carries out a verb on a file the way the desktop would. "open" on a web
// address or a document hands it to the desktop's opener (xdg-open, started
// directly, never through a shell). Other verbs are not known here and fail.
std::intptr_t ShellExecuteA(QWidget *owner, const char *operation, const char *file, const char *parameters,
                            const char *directory, int showCommand);

// Tests record the requests instead; the hook's result is returned. An empty
// function restores the desktop.
using ShellExecuteHook =
    std::function<std::intptr_t(QWidget *owner, const QString &operation, const QString &file,
                                const QString &parameters, const QString &directory, int showCommand)>;
void setShellExecuteHook(ShellExecuteHook hook);

} // namespace platform

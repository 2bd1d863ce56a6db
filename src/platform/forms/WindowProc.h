#pragma once

#include <QEvent>

#include <cstdint>
#include <functional>

class QWidget;

namespace platform {

// A window is addressed by its widget.
using HWND = QWidget *;

// A window procedure: window, message number, wParam, lParam; returns the message's result.
using WNDPROC = std::intptr_t (*)(HWND window, std::uint32_t message, std::uintptr_t wParam,
                                  std::intptr_t lParam);

// The index of SetWindowLongA that addresses the window procedure.
constexpr int GWL_WNDPROC = -4;

// The message that carries one Qt event to a window procedure; lParam holds the QEvent pointer.
constexpr std::uint32_t kQtEventMessage = 0x8000;

// Makes procedure the window's procedure and returns the one it replaced. A null window, an
// index other than GWL_WNDPROC or a null procedure changes nothing and returns null.
WNDPROC SetWindowLongA(HWND window, int index, WNDPROC procedure);

// Hands one message to procedure and returns its result; a null procedure returns 0.
std::intptr_t CallWindowProcA(WNDPROC procedure, HWND window, std::uint32_t message, std::uintptr_t wParam,
                              std::intptr_t lParam);

// The procedure every window starts with: a Qt event goes to the window's own Qt handling, any
// other message ends here with result 0.
std::intptr_t ownWindowProc(HWND window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);

// The window's current procedure.
WNDPROC windowProcedure(HWND window);

// A window's event() calls this with its base class's event() as ownHandling: the event goes
// through the window's current procedure, a posted message as itself, any other event as
// kQtEventMessage. Returns whether the event was handled.
bool routeWindowEvent(QWidget *window, QEvent *event, const std::function<bool(QEvent *)> &ownHandling);

// A message posted to a window's event queue.
class WindowMessageEvent : public QEvent
{
public:
    WindowMessageEvent(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);

    static QEvent::Type eventType();

    std::uint32_t message() const { return m_message; }
    std::uintptr_t wParam() const { return m_wParam; }
    std::intptr_t lParam() const { return m_lParam; }

private:
    std::uint32_t m_message;
    std::uintptr_t m_wParam;
    std::intptr_t m_lParam;
};

// Posts a message to the window's event queue; safe from any thread.
void postWindowMessage(HWND window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);

} // namespace platform

/*
 * Lets a window's events pass through a replaceable procedure. routeWindowEvent looks up the
 * window's current procedure and calls it, with the event's address as lParam. If that procedure
 * chains down to ownWindowProc, the event reaches the window's own Qt handling through a stack of
 * events in progress. Posted messages take the same route but carry their own numbers and never
 * touch the stack.
 */
#include "platform/forms/WindowProc.h"

#include <QCoreApplication>
#include <QHash>
#include <QWidget>

#include <vector>

namespace platform {

namespace {

QHash<QWidget *, WNDPROC> &procedures()
{
    static QHash<QWidget *, WNDPROC> table;
    return table;
}

// The Qt events being routed right now, innermost last, so that the own procedure can find the
// handling that belongs to the event in its lParam.
struct RoutedEvent
{
    QWidget *window;
    QEvent *event;
    // Borrowed from routeWindowEvent's caller, so valid only while that call runs.
    const std::function<bool(QEvent *)> *ownHandling;
};

std::vector<RoutedEvent> &routedEvents()
{
    static std::vector<RoutedEvent> stack;
    return stack;
}

} // namespace

WNDPROC windowProcedure(HWND window)
{
    return procedures().value(window, ownWindowProc);
}

WNDPROC SetWindowLongA(HWND window, int index, WNDPROC procedure)
{
    if (!window || index != GWL_WNDPROC || !procedure)
        return nullptr;
    // Never null, even on the first replacement: ownWindowProc comes back then, so the new
    // procedure can always chain to it.
    const WNDPROC previous = windowProcedure(window);
    auto &table = procedures();
    if (!table.contains(window)) {
        // A later window may be given the same address.
        QObject::connect(window, &QObject::destroyed, [window] { procedures().remove(window); });
    }
    table.insert(window, procedure);
    return previous;
}

std::intptr_t CallWindowProcA(WNDPROC procedure, HWND window, std::uint32_t message, std::uintptr_t wParam,
                              std::intptr_t lParam)
{
    return procedure ? procedure(window, message, wParam, lParam) : 0;
}

std::intptr_t ownWindowProc(HWND window, std::uint32_t message, std::uintptr_t, std::intptr_t lParam)
{
    if (message != kQtEventMessage)
        return 0;
    const auto *event = reinterpret_cast<QEvent *>(lParam);
    const auto &stack = routedEvents();
    // Searched from the innermost, since handling one event may route another before it returns.
    // The pointer is only compared until an entry matches, so an lParam whose event is no longer
    // being routed gives 0.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (it->window == window && it->event == event)
            return (*it->ownHandling)(it->event) ? 1 : 0;
    }
    return 0;
}

bool routeWindowEvent(QWidget *window, QEvent *event, const std::function<bool(QEvent *)> &ownHandling)
{
    const WNDPROC procedure = windowProcedure(window);
    if (event->type() == WindowMessageEvent::eventType()) {
        const auto *posted = static_cast<WindowMessageEvent *>(event);
        CallWindowProcA(procedure, window, posted->message(), posted->wParam(), posted->lParam());
        return true;
    }
    // Popped by the destructor, so the entry goes on every way out, an exception included.
    struct Routing
    {
        Routing(const RoutedEvent &routed) { routedEvents().push_back(routed); }
        ~Routing() { routedEvents().pop_back(); }
    } routing({window, event, &ownHandling});
    return CallWindowProcA(procedure, window, kQtEventMessage, 0, reinterpret_cast<std::intptr_t>(event)) !=
           0;
}

WindowMessageEvent::WindowMessageEvent(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam)
    : QEvent(eventType()), m_message(message), m_wParam(wParam), m_lParam(lParam)
{}

QEvent::Type WindowMessageEvent::eventType()
{
    // Registered once, as each registerEventType call hands out a new number.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void postWindowMessage(HWND window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam)
{
    // The event queue takes ownership of the new event.
    if (window)
        QCoreApplication::postEvent(window, new WindowMessageEvent(message, wParam, lParam));
}

} // namespace platform

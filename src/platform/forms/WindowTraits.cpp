#include "platform/forms/WindowTraits.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>
#include <xcb/xcb.h>

namespace platform {

namespace {
// All the names are asked for before any answer is read, so the start-up
// waits for the X server once rather than once per name.
template <std::size_t N>
std::array<xcb_atom_t, N> internAtoms(xcb_connection_t *connection, const std::array<const char *, N> &names)
{
    std::array<xcb_intern_atom_cookie_t, N> cookies{};
    for (std::size_t i = 0; i < N; ++i)
        cookies[i] =
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(names[i])), names[i]);
    std::array<xcb_atom_t, N> atoms{};
    for (std::size_t i = 0; i < N; ++i) {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
        atoms[i] = reply != nullptr ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        std::free(reply);
    }
    return atoms;
}

// True when a window manager runs that names what it supports, but not _NET_FRAME_EXTENTS, as
// the wlroots compositors do through XWayland: a window never learns its frame there, so
// centring itself would centre only its inside, while the manager's own placement centres
// the whole frame.
bool frameNeverTold()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr)
        return false;
    xcb_connection_t *connection = x11->connection();
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (screen == nullptr)
        return false;
    const auto [supported, extents] = internAtoms<2>(connection, {"_NET_SUPPORTED", "_NET_FRAME_EXTENTS"});
    if (supported == XCB_ATOM_NONE)
        return false;
    // A window manager names a few hundred atoms at most.
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, screen->root, supported, XCB_ATOM_ATOM, 0, 4096);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (reply == nullptr)
        return false;
    bool told = true;
    if (reply->type == XCB_ATOM_ATOM && reply->format == 32) {
        const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / 4;
        told = count == 0 || std::find(atoms, atoms + count, extents) != atoms + count;
    }
    std::free(reply);
    return !told;
}
} // namespace

void skipTaskbar(QWidget *window)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr)
        return;
    xcb_connection_t *connection = x11->connection();
    const auto [state, skip] = internAtoms<2>(connection, {"_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR"});
    if (state == XCB_ATOM_NONE || skip == XCB_ATOM_NONE)
        return;
    // Set before the window is mapped; Qt keeps states it does not manage.
    const auto id = static_cast<xcb_window_t>(window->winId());
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 1, &skip);
    xcb_flush(connection);
}

namespace {

// Calls back, after Qt has seen it, each time the window manager tells the
// frame of a window (a new _NET_FRAME_EXTENTS): Qt's frame geometry is then
// up to date. Asking for the frame before the window is shown would make the
// start-up wait for the window manager; this costs nothing until it answers.
// One per window, found by name; a call-back that returns false is dropped.
class FrameNotice : public QObject, public QAbstractNativeEventFilter
{
public:
    static constexpr char kName[] = "platform-frame-notice";

    static void add(QWidget *window, std::function<bool()> onFrame)
    {
        QObject *named = window->findChild<QObject *>(QLatin1String(kName), Qt::FindDirectChildrenOnly);
        auto *notice = dynamic_cast<FrameNotice *>(named);
        if (notice == nullptr)
            notice = new FrameNotice(window);
        notice->m_calls.push_back(std::move(onFrame));
    }

    ~FrameNotice() override
    {
        if (m_asked)
            xcb_discard_reply(m_connection, m_atomCookie.sequence);
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *change = static_cast<const xcb_property_notify_event_t *>(message);
        if (change->window != m_id || change->state != XCB_PROPERTY_NEW_VALUE || change->atom != frameAtom())
            return false;
        // Several changes before Qt has read them are answered once.
        if (!m_pending) {
            m_pending = true;
            QMetaObject::invokeMethod(this, &FrameNotice::callBack, Qt::QueuedConnection);
        }
        return false;
    }

private:
    explicit FrameNotice(QWidget *window) : QObject(window)
    {
        setObjectName(QLatin1String(kName));
        auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        m_connection = x11 != nullptr ? x11->connection() : nullptr;
        if (QGuiApplication::platformName() != QLatin1String("xcb") || m_connection == nullptr)
            return;
        static constexpr char kAtom[] = "_NET_FRAME_EXTENTS";
        // The answer is read on the first property change, long after it came.
        m_atomCookie = xcb_intern_atom(m_connection, 0, sizeof kAtom - 1, kAtom);
        m_asked = true;
        m_id = static_cast<xcb_window_t>(window->winId());
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    void callBack()
    {
        m_pending = false;
        std::erase_if(m_calls, [](const std::function<bool()> &call) { return !call(); });
        if (m_calls.empty())
            deleteLater();
    }

    xcb_atom_t frameAtom()
    {
        if (m_asked) {
            m_asked = false;
            if (xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(m_connection, m_atomCookie, nullptr)) {
                m_atom = reply->atom;
                std::free(reply);
            }
        }
        return m_atom;
    }

    std::vector<std::function<bool()>> m_calls;
    xcb_connection_t *m_connection = nullptr;
    xcb_intern_atom_cookie_t m_atomCookie{};
    bool m_asked = false;
    bool m_pending = false;
    xcb_atom_t m_atom = XCB_ATOM_NONE;
    xcb_window_t m_id = XCB_WINDOW_NONE;
};

// Activates its window when the box it watches is closed by the program or
// the user (not when the window system hides it, as on minimising).
class FocusReturn : public QObject
{
public:
    static constexpr char kName[] = "platform-focus-return";

    FocusReturn(QWidget *box, QWidget *window) : QObject(box), m_window(window)
    {
        setObjectName(QLatin1String(kName));
        box->installEventFilter(this);
    }

    void setWindow(QWidget *window) { m_window = window; }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && !event->spontaneous() && m_window != nullptr &&
            m_window->isVisible())
            m_window->activateWindow();
        return false;
    }

private:
    QPointer<QWidget> m_window;
};

} // namespace

QPoint centredPosition(const QRect &screen, const QSize &frame)
{
    // Equal margins on either side; where one pixel is left over, it goes below and right.
    // (QRect::center() lies half a pixel up and left of the middle of an even size.)
    return screen.topLeft() +
           QPoint((screen.width() - frame.width()) / 2, (screen.height() - frame.height()) / 2);
}

void centreOnScreen(QWidget *window)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen == nullptr || frameNeverTold())
        return;
    window->move(centredPosition(screen->geometry(), window->frameGeometry().size()));
    // Where the program put the window's inside; a window found elsewhere
    // when the frame is told has been moved by the user.
    auto placed = std::make_shared<QPoint>(window->geometry().topLeft());
    FrameNotice::add(window, [window, placed] {
        const QScreen *screen = QGuiApplication::primaryScreen();
        const QWindow *handle = window->windowHandle();
        if (screen == nullptr || handle == nullptr || window->geometry().topLeft() != *placed)
            return false;
        // The margins straight from the window: the widget's copy of them is
        // renewed only when the window moves.
        const QRect inside = window->geometry();
        const QRect outside = inside.marginsAdded(handle->frameMargins());
        window->setGeometry(
            inside.translated(centredPosition(screen->geometry(), outside.size()) - outside.topLeft()));
        *placed = window->geometry().topLeft();
        return true;
    });
}

void takeFocusWhenFramed(QWidget *window)
{
    FrameNotice::add(window, [window] {
        window->activateWindow();
        return false;
    });
}

void returnFocusOnClose(QWidget *box, QWidget *window)
{
    // Found by name: the watcher has no meta-object of its own to be cast by.
    QObject *named = box->findChild<QObject *>(QLatin1String(FocusReturn::kName), Qt::FindDirectChildrenOnly);
    if (auto *existing = dynamic_cast<FocusReturn *>(named))
        existing->setWindow(window);
    else
        new FocusReturn(box, window);
}

} // namespace platform

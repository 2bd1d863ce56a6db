#include "platform/forms/FixedSize.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace platform {

namespace {

constexpr Qt::WindowStates kLarger = Qt::WindowMaximized | Qt::WindowFullScreen;
// A window manager that gives the same other size back every time (a tiling one) is left to it
// after this many asks in a row, rather than answered for ever.
constexpr int kAsks = 3;

class SizeKeeper : public QObject
{
public:
    explicit SizeKeeper(QWidget *window) : QObject(window), m_window(window)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window)
            return false;
        const bool enlarged =
            event->type() == QEvent::WindowStateChange && (m_window->windowState() & kLarger);
        bool resized = false;
        if (event->type() == QEvent::Resize && event->spontaneous() && isFixed()) {
            resized = m_window->size() != fixedSize();
            if (!resized)
                m_asked = 0;
        }
        // Answered after the window system's own handling of the change is over.
        if ((enlarged || resized) && !m_queued && m_asked < kAsks) {
            m_queued = true;
            QMetaObject::invokeMethod(this, &SizeKeeper::restore, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool isFixed() const { return m_window->minimumSize() == m_window->maximumSize(); }
    QSize fixedSize() const { return m_window->minimumSize(); }

    void restore()
    {
        m_queued = false;
        ++m_asked;
        const Qt::WindowStates state = m_window->windowState();
        if (state & kLarger)
            m_window->setWindowState(state & ~kLarger);
        else if (isFixed() && m_window->size() != fixedSize())
            m_window->resize(fixedSize());
    }

    QWidget *m_window;
    bool m_queued = false;
    int m_asked = 0;
};

} // namespace

void keepFixedSize(QWidget *window)
{
    new SizeKeeper(window);
}

} // namespace platform

/*
 * Holds back a short message until the running handler has returned and the window is active, then
 * passes it to screen readers. say stores the text and queues flush, which either sends it or
 * leaves it pending; the event filter queues flush again on activation. Sending goes through
 * AccessibleBoardItem::announce, so both share one outlet. Before Qt 6.8 an invisible notification
 * item carries the text as its name.
 */
#include "access/AccessibleAnnouncer.h"

#include "access/AccessibleBoardItem.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
namespace {

// The notification: named by the last message, without a size of its own so
// that reading the window line by line passes it by.
class AccessibleNotice : public QAccessibleInterface
{
public:
    explicit AccessibleNotice(QWidget *host) : m_host(host) {}

    void setMessage(const QString &message) { m_message = message; }

    // The cache may hold the item after the host is gone, so each use of the host checks the
    // QPointer first.
    bool isValid() const override { return !m_host.isNull(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_host ? m_host->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        return m_host ? QAccessible::queryAccessibleInterface(m_host) : nullptr;
    }
    QAccessibleInterface *child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface * /*child*/) const override { return -1; }
    QAccessibleInterface *childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? m_message : QString();
    }
    void setText(QAccessible::Text /*t*/, const QString & /*text*/) override {}
    QRect rect() const override
    {
        // Sits at the host's top left corner with no extent.
        return m_host ? QRect(m_host->mapToGlobal(QPoint(0, 0)), QSize(0, 0)) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }

private:
    QPointer<QWidget> m_host;
    QString m_message;
};

} // namespace
#endif

AccessibleAnnouncer::AccessibleAnnouncer(QWidget *host) : QObject(host), m_host(host)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    m_item = new AccessibleNotice(host);
    // The accessibility cache owns the item from here until we remove it.
    m_id = QAccessible::registerAccessibleInterface(m_item);
#endif
    // Watches the top-level window as it is now; a host moved to another window later would not be
    // followed.
    host->window()->installEventFilter(this);
}

AccessibleAnnouncer::~AccessibleAnnouncer()
{
    // The id stays 0 when no item was registered. Otherwise the cache deletes the item, so it must
    // not be deleted here as well.
    if (m_id != 0)
        QAccessible::deleteAccessibleInterface(m_id);
}

QAccessibleInterface *AccessibleAnnouncer::item() const
{
    return m_item;
}

void AccessibleAnnouncer::say(const QString &message)
{
    // Overwrites a waiting message: "A" then "B" from one handler leads to one flush, which sends
    // "B".
    m_pending = message;
    queueFlush();
}

void AccessibleAnnouncer::queueFlush()
{
    if (m_queued)
        return;
    m_queued = true;
    // With this object as the context, Qt drops the queued call if the announcer is destroyed
    // first.
    QMetaObject::invokeMethod(this, &AccessibleAnnouncer::flush, Qt::QueuedConnection);
}

void AccessibleAnnouncer::flush()
{
    // Reset before the early return, or a message held back now could not be queued again on
    // activation.
    m_queued = false;
    if (m_pending.isEmpty() || !m_host || !m_host->window()->isActiveWindow())
        return;
    // Copied and cleared before sending, so that a message given during the send is not wiped out.
    const QString message = m_pending;
    m_pending.clear();
    send(message);
}

bool AccessibleAnnouncer::eventFilter(QObject *watched, QEvent *event)
{
    // After the activation has given the focus back, as a handler's message.
    if (event->type() == QEvent::WindowActivate && !m_pending.isEmpty())
        queueFlush();
    return QObject::eventFilter(watched, event);
}

void AccessibleAnnouncer::send(const QString &message)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announcement(m_host.data(), message);
    AccessibleBoardItem::announce(&announcement);
#else
    // The name must be in place before the event, since a screen reader may ask for it on being
    // notified.
    static_cast<AccessibleNotice *>(m_item)->setMessage(message);
    QAccessibleEvent shown(m_item, QAccessible::ObjectShow);
    AccessibleBoardItem::announce(&shown);
#endif
}

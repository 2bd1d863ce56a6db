#pragma once

#include <QAccessible>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// Tells screen readers short messages without moving the focus. From Qt 6.8
// on they go out as announcements; before that, each one shows up as a
// notification among the host's items, which screen readers speak whatever
// has the focus. A message goes out once the handler that gave it has
// returned, after any move of the focus it made (a key disabled under it),
// since screen readers cut short what they are saying when the focus moves;
// while the window is not active (a result box is open) it waits until the
// window is active again. A newer message replaces one still waiting.
class AccessibleAnnouncer : public QObject
{
public:
    explicit AccessibleAnnouncer(QWidget *host);
    ~AccessibleAnnouncer() override;

    void say(const QString &message);

    // The notification item, for the host's list of items; none from Qt 6.8 on.
    QAccessibleInterface *item() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void queueFlush();
    void flush();
    void send(const QString &message);

    QPointer<QWidget> m_host;
    QString m_pending;
    bool m_queued = false;
    QAccessibleInterface *m_item = nullptr;
    QAccessible::Id m_id = 0;
};

#pragma once

#include "access/ReadOnlyAccessibleText.h"

#include <QAccessibleInterface>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <optional>

// Something painted on the client area rather than made of controls, such as
// the word board, offered to screen readers as a read-only text child of the
// client area: a fixed name, a reading that changes with the game, and
// optionally a count. Changes are announced as accessibility events.
class AccessibleBoardItem : public QAccessibleInterface,
                            public ReadOnlyAccessibleText,
                            public QAccessibleValueInterface
{
public:
    AccessibleBoardItem(QWidget *host, const QString &name);

    // Replaces the reading, the place and where each of the reading's
    // characters lies (all in the host's pixels); announces a changed
    // reading, or any reading when always is set.
    void setReading(const QString &reading, const QRect &place, const QList<QRect> &characters,
                    bool always = false);
    QString reading() const { return m_reading; }
    // Gives the item a count from 0 to maximum; announces a change.
    void setCount(int count, int maximum);

    // Where announcements go; Qt's accessibility when none is set. Qt passes
    // them on only while an assistive tool listens, so tests record them here.
    using Announcer = std::function<void(QAccessibleEvent *event)>;
    static void setAnnouncer(Announcer announcer);
    // Sends an event to the current announcer.
    static void announce(QAccessibleEvent *event);

    // QAccessibleInterface
    bool isValid() const override;
    QObject *object() const override;
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    // The text is read-only; characters lie where they are painted.
    QRect characterRect(int offset) const override;

    // QAccessibleValueInterface: the count, read-only.
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

protected:
    QString readableText() const override { return m_reading; }

private:
    QPointer<QWidget> m_host;
    QString m_name;
    QString m_reading;
    QRect m_place;
    QList<QRect> m_characters;
    std::optional<int> m_count;
    int m_maximum = 0;
};

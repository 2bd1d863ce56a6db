/*
 * Presents a painted part of a widget to assistive tools as read-only static text, optionally with
 * a count. The owner pushes changes through setReading and setCount, which store the new state
 * before raising events, so a tool that queries back sees the new values. Events leave through
 * announce, which uses a replaceable function shared by all items or else Qt itself. Positions are
 * kept relative to the host and turned into screen coordinates when asked for.
 */
#include "access/AccessibleBoardItem.h"

#include <QWindow>

namespace {
// A local static is built on first use, so it is ready however early an item announces something.
AccessibleBoardItem::Announcer &currentAnnouncer()
{
    static AccessibleBoardItem::Announcer announcer;
    return announcer;
}
} // namespace

AccessibleBoardItem::AccessibleBoardItem(QWidget *host, const QString &name) : m_host(host), m_name(name) {}

void AccessibleBoardItem::setReading(const QString &reading, const QRect &place,
                                     const QList<QRect> &characters, bool always)
{
    // Stored even when the reading is the same, so a moved item reports its new place without
    // being spoken again.
    m_place = place;
    m_characters = characters;
    // With always set, an unchanged reading is announced once more.
    if (reading == m_reading && !always)
        return;
    const QString old = m_reading;
    m_reading = reading;
    // Screen readers watch the description; text-aware ones also get the
    // text itself replaced as a whole.
    QAccessibleEvent described(this, QAccessible::DescriptionChanged);
    announce(&described);
    QAccessibleTextUpdateEvent replaced(this, 0, old, reading);
    announce(&replaced);
}

void AccessibleBoardItem::setCount(int count, int maximum)
{
    m_maximum = maximum;
    // m_count starts without a value, which differs from 0, so a first setCount(0) is still
    // announced. A change of the maximum alone raises no event.
    if (m_count == count)
        return;
    m_count = count;
    QAccessibleValueChangeEvent changed(this, count);
    announce(&changed);
}

void AccessibleBoardItem::setAnnouncer(Announcer announcer)
{
    // An empty function brings back delivery through Qt.
    currentAnnouncer() = std::move(announcer);
}

void AccessibleBoardItem::announce(QAccessibleEvent *event)
{
    // The events passed in live on the callers' stacks, so an announcer must not keep the pointer
    // after it returns.
    if (currentAnnouncer())
        currentAnnouncer()(event);
    else
        QAccessible::updateAccessibility(event);
}

bool AccessibleBoardItem::isValid() const
{
    return !m_host.isNull();
}

QObject *AccessibleBoardItem::object() const
{
    // Painted, not a control: there is no object of its own.
    return nullptr;
}

QWindow *AccessibleBoardItem::window() const
{
    return m_host ? m_host->window()->windowHandle() : nullptr;
}

QAccessibleInterface *AccessibleBoardItem::parent() const
{
    return m_host ? QAccessible::queryAccessibleInterface(m_host) : nullptr;
}

QAccessibleInterface *AccessibleBoardItem::child(int /*index*/) const
{
    return nullptr;
}

int AccessibleBoardItem::childCount() const
{
    return 0;
}

int AccessibleBoardItem::indexOfChild(const QAccessibleInterface * /*child*/) const
{
    return -1;
}

QAccessibleInterface *AccessibleBoardItem::childAt(int /*x*/, int /*y*/) const
{
    return nullptr;
}

QString AccessibleBoardItem::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        return m_name;
    case QAccessible::Description:
    // Value gives the same text as Description, so a tool that asks for either one gets the
    // reading.
    case QAccessible::Value:
        return m_reading;
    default:
        return {};
    }
}

void AccessibleBoardItem::setText(QAccessible::Text /*t*/, const QString & /*text*/) {}

QRect AccessibleBoardItem::rect() const
{
    // An item that was never given a place reports an empty rectangle, not one at the host's
    // corner.
    if (!m_host || m_place.isNull())
        return {};
    return QRect(m_host->mapToGlobal(m_place.topLeft()), m_place.size());
}

QAccessible::Role AccessibleBoardItem::role() const
{
    return QAccessible::StaticText;
}

QAccessible::State AccessibleBoardItem::state() const
{
    QAccessible::State state;
    state.readOnly = true;
    if (!m_host || !m_host->isVisible())
        state.invisible = true;
    return state;
}

void *AccessibleBoardItem::interface_cast(QAccessible::InterfaceType type)
{
    // The casts matter: the result travels as a bare void pointer, so it must already point at the
    // requested base class.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    // Items without a count do not offer a value at all, so they are not presented as having one.
    if (type == QAccessible::ValueInterface && m_count)
        return static_cast<QAccessibleValueInterface *>(this);
    return nullptr;
}

QRect AccessibleBoardItem::characterRect(int offset) const
{
    // Offsets index the list given to setReading: with 5 rectangles, 0 to 4 are valid and 5 or -1
    // gives an empty one.
    if (!m_host || offset < 0 || offset >= m_characters.size())
        return {};
    const QRect &place = m_characters.at(offset);
    return QRect(m_host->mapToGlobal(place.topLeft()), place.size());
}

QVariant AccessibleBoardItem::currentValue() const
{
    return m_count ? QVariant(*m_count) : QVariant();
}

void AccessibleBoardItem::setCurrentValue(const QVariant & /*value*/) {}

QVariant AccessibleBoardItem::maximumValue() const
{
    return m_maximum;
}

QVariant AccessibleBoardItem::minimumValue() const
{
    return 0;
}

QVariant AccessibleBoardItem::minimumStepSize() const
{
    return 1;
}

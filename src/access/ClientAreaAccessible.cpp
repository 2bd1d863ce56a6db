/*
 * Presents the client area's children as one list: the widgets Qt knows first, then the painted
 * items. Counting, fetching and finding must keep that order, since an item's index is its place
 * among the items plus the number of controls. The factory at the end is what puts this class and
 * the label class into use.
 */
#include "access/ClientAreaAccessible.h"

#include "access/AccessibleLabel.h"
#include "access/BoardAccessibility.h"
#include "game/ClientArea.h"

#include <QLabel>

ClientAreaAccessible::ClientAreaAccessible(QWidget *area) : QAccessibleWidget(area, QAccessible::Client) {}

int ClientAreaAccessible::childCount() const
{
    return QAccessibleWidget::childCount() + static_cast<int>(paintedItems().size());
}

QAccessibleInterface *ClientAreaAccessible::child(int index) const
{
    const int controls = QAccessibleWidget::childCount();
    if (index < controls)
        return QAccessibleWidget::child(index);
    const QList<QAccessibleInterface *> items = paintedItems();
    // With 4 controls, index 4 is the first painted item; an index past the last item gives null.
    return index - controls < items.size() ? items.at(index - controls) : nullptr;
}

int ClientAreaAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const QList<QAccessibleInterface *> items = paintedItems();
    for (int i = 0; i < items.size(); ++i) {
        if (items.at(i) == child)
            return QAccessibleWidget::childCount() + i;
    }
    return QAccessibleWidget::indexOfChild(child);
}

QAccessibleInterface *ClientAreaAccessible::create(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String(ClientArea::staticMetaObject.className()))
        return new ClientAreaAccessible(static_cast<QWidget *>(object));
    // Only labels directly inside a client area get our interface; null leaves others to Qt's
    // remaining factories.
    if (className == QLatin1String(QLabel::staticMetaObject.className()) &&
        qobject_cast<ClientArea *>(object->parent()))
        return new AccessibleLabel(static_cast<QLabel *>(object));
    return nullptr;
}

QList<QAccessibleInterface *> ClientAreaAccessible::paintedItems() const
{
    const auto *owner = widget()->findChild<BoardAccessibility *>(QString(), Qt::FindDirectChildrenOnly);
    // Without a BoardAccessibility child the area has only its controls.
    return owner ? owner->items() : QList<QAccessibleInterface *>();
}

/*
 * Extends the widget's own children with the painted items, numbering them after the controls.
 * Counting, lookup by index and the reverse lookup all use that order and fetch the item list anew
 * at each call, so they agree as long as the controls and items stay the same.
 */
#include "game/ClientAreaAccessible.h"

#include "game/AccessibleBoardItem.h"
#include "game/BoardAccessibility.h"
#include "game/ClientArea.h"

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
    const QList<AccessibleBoardItem *> items = paintedItems();
    // With 10 controls and 2 items, indexes 10 and 11 give the items and 12 gives null.
    return index - controls < items.size() ? items.at(index - controls) : nullptr;
}

int ClientAreaAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const QList<AccessibleBoardItem *> items = paintedItems();
    for (int i = 0; i < items.size(); ++i) {
        if (items.at(i) == child)
            return QAccessibleWidget::childCount() + i;
    }
    return QAccessibleWidget::indexOfChild(child);
}

QAccessibleInterface *ClientAreaAccessible::create(const QString &className, QObject *object)
{
    if (className == QLatin1String(ClientArea::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new ClientAreaAccessible(static_cast<QWidget *>(object));
    // Null leaves the object to other factories or Qt's default.
    return nullptr;
}

QList<AccessibleBoardItem *> ClientAreaAccessible::paintedItems() const
{
    const auto *owner = widget()->findChild<BoardAccessibility *>(QString(), Qt::FindDirectChildrenOnly);
    // The items come from a direct child object of the area; while there is none, only the
    // controls are reported.
    return owner ? owner->items() : QList<AccessibleBoardItem *>();
}

#pragma once

#include <QAccessibleWidget>

class AccessibleBoardItem;

// The client area as screen readers see it: its controls, followed by the
// painted items that the board accessibility keeps for it (the word board and
// the figure), which have no widgets of their own.
class ClientAreaAccessible : public QAccessibleWidget
{
public:
    explicit ClientAreaAccessible(QWidget *area);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

    // Accessibility factory: answers for the game's client area only.
    static QAccessibleInterface *create(const QString &className, QObject *object);

private:
    QList<AccessibleBoardItem *> paintedItems() const;
};

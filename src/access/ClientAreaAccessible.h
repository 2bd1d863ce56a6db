#pragma once

#include <QAccessibleWidget>

// The client area as screen readers see it: its controls, followed by the
// items that the board accessibility keeps for it (the word board, the figure
// and the notification of what happened), which have no widgets of their own.
class ClientAreaAccessible : public QAccessibleWidget
{
public:
    explicit ClientAreaAccessible(QWidget *area);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

    // Accessibility factory: answers for the game's client area and its labels.
    static QAccessibleInterface *create(const QString &className, QObject *object);

private:
    QList<QAccessibleInterface *> paintedItems() const;
};

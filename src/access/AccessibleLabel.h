#pragma once

#include "access/ReadOnlyAccessibleText.h"

#include <QAccessibleWidget>

class QLabel;

// A label of the game window as screen readers see it: its name, and its
// shown text as text laid out where it is painted, so that reading the
// window line by line finds the counts themselves. A label showing only
// blanks offers neither, and one that has no name of its own then is not
// read at all: it is invisible to screen readers until it shows something.
class AccessibleLabel : public QAccessibleWidget, public ReadOnlyAccessibleText
{
public:
    explicit AccessibleLabel(QLabel *label);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    // Whether a screen reader passes the label by: it shows blanks and has no name.
    static bool isSilent(const QLabel *label);
    void *interface_cast(QAccessible::InterfaceType type) override;

    // The text is read-only; characters lie where they are painted.
    QRect characterRect(int offset) const override;

protected:
    QString readableText() const override { return shown(); }

private:
    QLabel *label() const;
    QString shown() const;
};

/*
 * Answers accessibility queries for one label from its state at the time of asking, so nothing
 * here goes stale. The shown text serves as the fallback name, as the text interface's content and
 * as the measure for character places, which keeps their offsets in step.
 */
#include "access/AccessibleLabel.h"

#include <QFontMetrics>
#include <QLabel>
#include <QStyle>

AccessibleLabel::AccessibleLabel(QLabel *label) : QAccessibleWidget(label, QAccessible::StaticText) {}

QLabel *AccessibleLabel::label() const
{
    // The constructor takes only a QLabel, so the cast needs no check.
    return static_cast<QLabel *>(widget());
}

QString AccessibleLabel::shown() const
{
    const QString text = label()->text();
    // Only all-blank text becomes empty; other text keeps its outer spaces, so offsets still match
    // what is painted.
    return text.trimmed().isEmpty() ? QString() : text;
}

bool AccessibleLabel::isSilent(const QLabel *label)
{
    return label->accessibleName().isEmpty() && label->text().trimmed().isEmpty();
}

QAccessible::State AccessibleLabel::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (isSilent(label()))
        state.invisible = true;
    return state;
}

QString AccessibleLabel::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name) {
        const QString name = label()->accessibleName();
        return name.isEmpty() ? shown() : name;
    }
    // What the label is for is told with what it shows, never instead of it.
    if (t == QAccessible::Description && isSilent(label()))
        return {};
    return QAccessibleWidget::text(t);
}

void *AccessibleLabel::interface_cast(QAccessible::InterfaceType type)
{
    // The cast matters: the caller gets a bare void pointer, which must already point at the text
    // base.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QRect AccessibleLabel::characterRect(int offset) const
{
    const QString text = shown();
    if (offset < 0 || offset >= text.size())
        return {};
    // The labels show one line, placed by their alignment as QLabel paints it.
    const QLabel *l = label();
    const QFontMetrics metrics(l->font());
    const QRect line = QStyle::alignedRect(
        l->layoutDirection(), QStyle::visualAlignment(l->layoutDirection(), l->alignment()),
        QSize(metrics.horizontalAdvance(text), metrics.height()), l->contentsRect());
    // A character starts where the text before it ends; at offset 0 that width is zero.
    const int left = line.left() + metrics.horizontalAdvance(text.left(offset));
    const QRect character(left, line.top(), metrics.horizontalAdvance(text.at(offset)), line.height());
    return QRect(l->mapToGlobal(character.topLeft()), character.size());
}

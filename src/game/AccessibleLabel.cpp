/*
 * Answers a screen reader's queries from the label's current text, keeping no copy, so nothing has
 * to be synchronised when the label changes. The name falls back to that text, and lengths,
 * offsets and rectangles all refer to the same untrimmed string. Rectangles are recomputed from
 * the label's font, alignment and contents area, and hit testing searches them one by one.
 * Selection and caret calls report nothing and change nothing.
 */
#include "game/AccessibleLabel.h"

#include <QFontMetrics>
#include <QLabel>
#include <QStyle>

AccessibleLabel::AccessibleLabel(QLabel *label) : QAccessibleWidget(label, QAccessible::StaticText) {}

QLabel *AccessibleLabel::label() const
{
    return static_cast<QLabel *>(widget());
}

QString AccessibleLabel::shown() const
{
    const QString text = label()->text();
    // Trimming serves the test alone: " 12" keeps its leading blank, so offsets still match the
    // painted characters.
    return text.trimmed().isEmpty() ? QString() : text;
}

QString AccessibleLabel::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name) {
        const QString name = label()->accessibleName();
        return name.isEmpty() ? shown() : name;
    }
    return QAccessibleWidget::text(t);
}

void *AccessibleLabel::interface_cast(QAccessible::InterfaceType type)
{
    // The cast must yield the address of the text base, which may differ from the object's own
    // under multiple inheritance; through void * a wrong pointer would go unnoticed.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

void AccessibleLabel::selection(int /*selectionIndex*/, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

int AccessibleLabel::selectionCount() const
{
    return 0;
}

void AccessibleLabel::addSelection(int /*startOffset*/, int /*endOffset*/) {}

void AccessibleLabel::removeSelection(int /*selectionIndex*/) {}

void AccessibleLabel::setSelection(int /*selectionIndex*/, int /*startOffset*/, int /*endOffset*/) {}

int AccessibleLabel::cursorPosition() const
{
    return 0;
}

void AccessibleLabel::setCursorPosition(int /*position*/) {}

QString AccessibleLabel::text(int startOffset, int endOffset) const
{
    const QString text = shown();
    // A negative or overlong end means the end of the text: for "Aika", 1 and -1 give "ika", while
    // 3 and 2 give nothing.
    if (endOffset < 0 || endOffset > text.size())
        endOffset = static_cast<int>(text.size());
    if (startOffset < 0 || startOffset > endOffset)
        return {};
    return text.mid(startOffset, endOffset - startOffset);
}

int AccessibleLabel::characterCount() const
{
    return static_cast<int>(shown().size());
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
    // Measuring the whole prefix places the character after everything before it, kerning
    // included.
    const int left = line.left() + metrics.horizontalAdvance(text.left(offset));
    const QRect character(left, line.top(), metrics.horizontalAdvance(text.at(offset)), line.height());
    return QRect(l->mapToGlobal(character.topLeft()), character.size());
}

int AccessibleLabel::offsetAtPoint(const QPoint &point) const
{
    for (int i = 0; i < characterCount(); ++i) {
        if (characterRect(i).contains(point))
            return i;
    }
    return -1;
}

void AccessibleLabel::scrollToSubstring(int /*startIndex*/, int /*endIndex*/) {}

QString AccessibleLabel::attributes(int offset, int *startOffset, int *endOffset) const
{
    *startOffset = offset;
    *endOffset = offset;
    return {};
}

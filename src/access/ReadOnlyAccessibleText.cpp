/*
 * Derives reading by offset and by point from two things the subclass supplies, the text and the
 * character rectangles. Both are asked for afresh on each call, so an offset holds only while the
 * text stays the same. The caret, selection and scrolling calls do nothing or report zero.
 */
#include "access/ReadOnlyAccessibleText.h"

#include <QRect>

void ReadOnlyAccessibleText::selection(int /*selectionIndex*/, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

int ReadOnlyAccessibleText::selectionCount() const
{
    return 0;
}

void ReadOnlyAccessibleText::addSelection(int /*startOffset*/, int /*endOffset*/) {}

void ReadOnlyAccessibleText::removeSelection(int /*selectionIndex*/) {}

void ReadOnlyAccessibleText::setSelection(int /*selectionIndex*/, int /*startOffset*/, int /*endOffset*/) {}

int ReadOnlyAccessibleText::cursorPosition() const
{
    return 0;
}

void ReadOnlyAccessibleText::setCursorPosition(int /*position*/) {}

QString ReadOnlyAccessibleText::text(int startOffset, int endOffset) const
{
    const QString text = readableText();
    // A negative or too large end means the end of the text: for "abc", 1 to -1 gives "bc".
    if (endOffset < 0 || endOffset > text.size())
        endOffset = static_cast<int>(text.size());
    if (startOffset < 0 || startOffset > endOffset)
        return {};
    return text.mid(startOffset, endOffset - startOffset);
}

int ReadOnlyAccessibleText::characterCount() const
{
    return static_cast<int>(readableText().size());
}

int ReadOnlyAccessibleText::offsetAtPoint(const QPoint &point) const
{
    // The first match wins where characters share a rectangle.
    for (int i = 0; i < characterCount(); ++i) {
        if (characterRect(i).contains(point))
            return i;
    }
    return -1;
}

void ReadOnlyAccessibleText::scrollToSubstring(int /*startIndex*/, int /*endIndex*/) {}

// Reports an empty run at the offset asked for.
QString ReadOnlyAccessibleText::attributes(int offset, int *startOffset, int *endOffset) const
{
    *startOffset = offset;
    *endOffset = offset;
    return {};
}

#pragma once

#include <QAccessibleInterface>

// The text interface of something a screen reader may read but not edit: no
// caret, no selection, no attributes. The holder gives the text and where each
// character lies on the screen; reading by offsets and by points follows.
class ReadOnlyAccessibleText : public QAccessibleTextInterface
{
public:
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

protected:
    // The whole text as it reads now.
    virtual QString readableText() const = 0;
};

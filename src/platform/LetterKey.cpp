/*
 * Draws a push button by hand and reports its clicks together with its index. The constructor
 * turns the base class's clicked signal into clickedIndex, so one receiver can tell several keys
 * apart. The colour setters store a value and schedule a repaint; paintEvent() then layers
 * background, frame, bevel, caption and focus mark in that order.
 */
#include "platform/LetterKey.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

namespace platform {

LetterKey::LetterKey(int index, const QString &caption, QWidget *parent)
    : QAbstractButton(parent), m_index(index)
{
    setText(caption);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::clicked, this, [this] { emit clickedIndex(m_index); });
}

void LetterKey::setBackColor(const QColor &color)
{
    m_backColor = color;
    update();
}

void LetterKey::setCaptionColor(const QColor &color)
{
    m_captionColor = color;
    update();
}

QSize LetterKey::sizeHint() const
{
    return {21, 21};
}

void LetterKey::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    const QRect r = rect();
    painter.fillRect(r, m_backColor);

    // A one-pixel bevel: light above and left, dark below and right; inverted
    // while the key is held down.
    const bool down = isDown();
    const QColor light = down ? QColor(128, 128, 128) : QColor(255, 255, 255);
    const QColor dark = down ? QColor(255, 255, 255) : QColor(128, 128, 128);
    painter.setPen(QColor(0, 0, 0));
    // A one-pixel pen makes drawRect reach one pixel past the given width and height, hence the
    // -1: on a 21-pixel key the frame runs from 0 to 20.
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    painter.setPen(light);
    painter.drawLine(r.left() + 1, r.top() + 1, r.right() - 1, r.top() + 1);
    painter.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 1);
    painter.setPen(dark);
    // Drawn after the light lines, so the two corners they share come out dark.
    painter.drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
    painter.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);

    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font());
    painter.setPen(m_captionColor);
    // The caption moves with the inverted bevel, one pixel right and down.
    const QRect textRect = down ? r.translated(1, 1) : r;
    painter.drawText(textRect, Qt::AlignCenter, text());

    if (hasFocus()) {
        QPen pen(QColor(0, 0, 0));
        pen.setStyle(Qt::DotLine);
        painter.setPen(pen);
        // Leaves three pixels clear on each side: 3 to 17 on a 21-pixel key.
        painter.drawRect(r.adjusted(3, 3, -4, -4));
    }
}

} // namespace platform

#include "platform/forms/LetterKey.h"

#include <QKeyEvent>
#include <QPainter>

namespace platform {

namespace {

// The focus mark: every third pixel of the frame's edge, walked clockwise
// from its top-left corner, each filled whole so it keeps at any scale.
void drawDottedFrame(QPainter &painter, const QRect &frame)
{
    const QPoint steps[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    const int lengths[] = {frame.width() - 1, frame.height() - 1, frame.width() - 1, frame.height() - 1};
    QPoint at = frame.topLeft();
    int walked = 0;
    for (int side = 0; side < 4; ++side) {
        for (int i = 0; i < lengths[side]; ++i, ++walked, at += steps[side]) {
            if (walked % 3 == 1)
                painter.fillRect(QRect(at, QSize(1, 1)), Qt::black);
        }
    }
}

} // namespace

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

void LetterKey::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QAbstractButton::keyPressEvent(event);
        return;
    }
    // Clicked on the press, so that the release of the Return that closes a
    // message box, which comes here once the box has gone, clicks nothing;
    // a held key clicks once.
    if (!event->isAutoRepeat())
        click();
    event->accept();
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

    // A one-pixel black frame and inside it a one-pixel bevel: light above
    // and left, dark below and right; inverted while the key is held down.
    // Each edge is a row or column of whole pixels, filled as such.
    const bool down = isDown();
    const QColor light = down ? QColor(128, 128, 128) : QColor(255, 255, 255);
    const QColor dark = down ? QColor(255, 255, 255) : QColor(128, 128, 128);
    const auto edge = [&painter](const QColor &color, QPoint from, QPoint to) {
        painter.fillRect(QRect(from, to), color);
    };
    const QColor black(0, 0, 0);
    edge(black, r.topLeft(), r.topRight());
    edge(black, r.bottomLeft(), r.bottomRight());
    edge(black, r.topLeft(), r.bottomLeft());
    edge(black, r.topRight(), r.bottomRight());
    edge(light, {r.left() + 1, r.top() + 1}, {r.right() - 1, r.top() + 1});
    edge(light, {r.left() + 1, r.top() + 1}, {r.left() + 1, r.bottom() - 1});
    edge(dark, {r.left() + 1, r.bottom() - 1}, {r.right() - 1, r.bottom() - 1});
    edge(dark, {r.right() - 1, r.top() + 1}, {r.right() - 1, r.bottom() - 1});

    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font());
    painter.setPen(m_captionColor);
    const QRect textRect = down ? r.translated(1, 1) : r;
    painter.drawText(textRect, Qt::AlignCenter, text());

    if (hasFocus())
        drawDottedFrame(painter, QRect(r.topLeft() + QPoint(3, 3), r.bottomRight() - QPoint(3, 3)));
}

} // namespace platform

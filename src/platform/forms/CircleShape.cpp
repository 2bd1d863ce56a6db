/*
 * Paints an ellipse outline as a widget that takes neither mouse events nor focus.
 */
#include "platform/forms/CircleShape.h"

#include <QPainter>

namespace platform {

CircleShape::CircleShape(const QRect &place, int borderWidth, QWidget *parent, const QColor &color)
    : QWidget(parent), m_borderWidth(borderWidth), m_color(color)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(place);
}

void CircleShape::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_color, m_borderWidth));
    painter.setBrush(Qt::NoBrush);
    // A pen covers half its width on each side of the path, so a border of 3 moves the path in by
    // 1.5 and stays inside the widget.
    const double inset = m_borderWidth / 2.0;
    painter.drawEllipse(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
}

} // namespace platform

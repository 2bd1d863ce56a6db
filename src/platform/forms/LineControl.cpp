#include "platform/forms/LineControl.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace platform {

LineControl::LineControl(QPoint from, QPoint to, int width, QWidget *parent, const QColor &color)
    : QWidget(parent), m_from(from), m_to(to), m_width(width), m_color(color)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    const int margin = width / 2 + 2;
    const QRect box(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                    QPoint(std::max(from.x(), to.x()), std::max(from.y(), to.y())));
    setGeometry(box.adjusted(-margin, -margin, margin, margin));
}

void LineControl::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    const QPoint origin = pos();
    QPointF a = m_from - origin;
    QPointF b = m_to - origin;
    const bool straight = m_from.x() == m_to.x() || m_from.y() == m_to.y();
    // Pixel (x, y) is the square from (x, y) to (x + 1, y + 1). Drawing
    // through pixel centres with pens measured in pixels fills whole pixels at
    // any screen scale, where a one-device-pixel pen would thin out.
    const QPointF centre(0.5, 0.5);
    if (m_width <= 1) {
        // A thin line stops one pixel short of its end point, as line drawing
        // on a pixel grid usually does.
        if (a != b) {
            const QPointF step = (b - a) / std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y()));
            b -= step;
        }
        painter.setPen(QPen(m_color, 1, Qt::SolidLine, Qt::SquareCap));
        painter.drawLine(a + centre, b + centre);
        return;
    }
    // Diagonals are smoothed; straight lines stay on whole pixel rows and columns.
    painter.setRenderHint(QPainter::Antialiasing, !straight);
    if (!straight) {
        a += centre;
        b += centre;
    } else if (m_width % 2 == 1) {
        // An odd width has a middle pixel: the one the line runs through.
        const QPointF across = m_from.x() == m_to.x() ? QPointF(0.5, 0) : QPointF(0, 0.5);
        a += across;
        b += across;
    }
    painter.setPen(QPen(m_color, m_width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(a, b);
}

} // namespace platform

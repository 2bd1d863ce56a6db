/*
 * Keeps a list of printed texts, each with the font and colour in force when it was printed, and
 * replays it in paint(). print() and clear() alter the list first and then call the change
 * handler, if one is set.
 */
#include "platform/forms/DrawingSurface.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace platform {

DrawingSurface::DrawingSurface() = default;

double DrawingSurface::textWidth(const QString &text) const
{
    return QFontMetricsF(m_font).horizontalAdvance(text);
}

// The height of one line in the current font, whatever the text.
double DrawingSurface::textHeight(const QString &text) const
{
    Q_UNUSED(text);
    return QFontMetricsF(m_font).height();
}

void DrawingSurface::print(double x, double y, const QString &text)
{
    PrintedText item{QPointF(x, y), text, m_font, m_foreColor};
    // Printing the same text again at the same place changes nothing that can
    // be seen; keeping one copy stops the layer from growing over a game.
    const auto same = std::find_if(m_printed.begin(), m_printed.end(), [&item](const PrintedText &other) {
        return other.topLeft == item.topLeft && other.text == item.text && other.color == item.color &&
               other.font == item.font;
    });
    // The old copy goes and the new one is added at the end, so repeated text is painted over
    // anything printed since.
    if (same != m_printed.end())
        m_printed.erase(same);
    m_printed.push_back(std::move(item));
    if (m_changed)
        m_changed();
}

void DrawingSurface::clear()
{
    m_printed.clear();
    if (m_changed)
        m_changed();
}

void DrawingSurface::paint(QPainter &painter) const
{
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const PrintedText &item : m_printed) {
        painter.setFont(item.font);
        painter.setPen(item.color);
        // drawText takes a baseline point but the stored point is the top left: y 10 with an
        // ascent of 12 draws at 22.
        const double ascent = QFontMetricsF(item.font).ascent();
        painter.drawText(QPointF(item.topLeft.x(), item.topLeft.y() + ascent), item.text);
    }
    // Gives the caller back its own font, pen and render hints.
    painter.restore();
}

} // namespace platform

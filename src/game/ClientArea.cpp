#include "game/ClientArea.h"

#include "platform/forms/DrawingSurface.h"

#include <QPaintEvent>
#include <QPainter>

ClientArea::ClientArea(platform::DrawingSurface &surface, QWidget *parent)
    : QWidget(parent), m_surface(surface)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_surface.setChangeHandler([this] { update(); });
}

void ClientArea::setBackColor(platform::ColorValue color)
{
    m_backColor = color;
    update();
}

void ClientArea::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

void ClientArea::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.fillRect(rect(), platform::toQColor(m_backColor));
    if (!m_picture.isNull()) {
        // Drawn at its own size in logical pixels, cut at the window's edges;
        // smoothed only where that scales it, so that at its own scale it is
        // copied as it is.
        const QSizeF size = m_picture.deviceIndependentSize();
        painter.setRenderHint(
            QPainter::SmoothPixmapTransform,
            !qFuzzyCompare(painter.device()->devicePixelRatioF(), m_picture.devicePixelRatioF()));
        painter.drawPixmap(QRectF(QPointF(0, 0), size), m_picture, QRectF(m_picture.rect()));
    }
    m_surface.paint(painter);
}

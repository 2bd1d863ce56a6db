/*
 * Shows a pixmap stretched over the widget's whole rectangle, whatever its proportions; a null
 * pixmap paints nothing.
 */
#include "platform/PictureBox.h"

#include <QPainter>

namespace platform {

PictureBox::PictureBox(const QRect &place, QWidget *parent) : QWidget(parent)
{
    // Clicks go to whatever lies beneath, so the picture never blocks it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(place);
}

void PictureBox::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

void PictureBox::paintEvent(QPaintEvent * /*event*/)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), m_picture);
}

} // namespace platform

#include "platform/forms/PictureBox.h"

#include <QPainter>

#include <algorithm>

namespace platform {

PictureBox::PictureBox(const QRect &place, QWidget *parent) : QWidget(parent)
{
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
    // Stretched a band of rows at a time: Qt hands a stretch of a hundred
    // rows or more to helper threads, starting them for the first one, and a
    // picture this small is drawn sooner than they start.
    constexpr int kBandDeviceRows = 64;
    const int bandRows = std::max(1, static_cast<int>(kBandDeviceRows / devicePixelRatioF()));
    for (int top = 0; top < height(); top += bandRows) {
        painter.setClipRect(QRect(0, top, width(), bandRows));
        painter.drawPixmap(rect(), m_picture);
    }
}

} // namespace platform

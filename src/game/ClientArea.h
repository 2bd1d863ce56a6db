#pragma once

#include "platform/forms/Colors.h"

#include <QPixmap>
#include <QWidget>

namespace platform {
class DrawingSurface;
}

// The client area of the game window: its back colour, its picture drawn at
// its own size from the top-left corner, and the text printed on its drawing
// surface. The controls lie on top of it.
class ClientArea : public QWidget
{
    Q_OBJECT

public:
    ClientArea(platform::DrawingSurface &surface, QWidget *parent = nullptr);

    void setBackColor(platform::ColorValue color);
    platform::ColorValue backColor() const { return m_backColor; }
    void setPicture(const QPixmap &picture);
    const QPixmap &picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    platform::DrawingSurface &m_surface;
    platform::ColorValue m_backColor = 0x00FFFFFF;
    QPixmap m_picture;
};

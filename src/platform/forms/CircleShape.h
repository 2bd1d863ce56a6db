#pragma once

#include <QColor>
#include <QWidget>

namespace platform {

// An unfilled circle outline filling its rectangle, the border inside it.
class CircleShape : public QWidget
{
    Q_OBJECT

public:
    CircleShape(const QRect &place, int borderWidth, QWidget *parent = nullptr,
                const QColor &color = QColor(Qt::black));

    int borderWidth() const { return m_borderWidth; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_borderWidth;
    QColor m_color;
};

} // namespace platform

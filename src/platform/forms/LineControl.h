#pragma once

#include <QColor>
#include <QPoint>
#include <QWidget>

namespace platform {

// A solid line between two points of the parent, with a width in pixels.
// The widget covers only the line's bounding box and lets clicks through.
class LineControl : public QWidget
{
    Q_OBJECT

public:
    LineControl(QPoint from, QPoint to, int width, QWidget *parent = nullptr,
                const QColor &color = QColor(Qt::black));

    QPoint from() const { return m_from; }
    QPoint to() const { return m_to; }
    int lineWidth() const { return m_width; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPoint m_from;
    QPoint m_to;
    int m_width;
    QColor m_color;
};

} // namespace platform

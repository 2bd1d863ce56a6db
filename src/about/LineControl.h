#pragma once

#include <QColor>
#include <QWidget>

// A solid horizontal line of one colour filling its own height; it takes no
// mouse or focus.
class LineControl : public QWidget
{
    Q_OBJECT

public:
    LineControl(const QColor &colour, QWidget *parent);

    QColor colour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_colour;
};

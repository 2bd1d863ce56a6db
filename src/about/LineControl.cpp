/*
 * Fills the widget's whole rectangle with one colour and lets mouse events through to what lies
 * beneath.
 */
#include "about/LineControl.h"

#include <QPainter>

LineControl::LineControl(const QColor &colour, QWidget *parent) : QWidget(parent), m_colour(colour)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void LineControl::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), m_colour);
}

#pragma once

#include "platform/forms/TextCanvas.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>

#include <functional>
#include <vector>

class QPainter;

namespace platform {

// A persistent text layer: what is printed stays and is painted again on
// every repaint, until the surface is cleared. Printing only records the text
// and asks for a repaint, so it works before the window is first shown.
class DrawingSurface : public TextCanvas
{
public:
    struct PrintedText
    {
        QPointF topLeft;
        QString text;
        QFont font;
        QColor color;
    };

    DrawingSurface();

    void setFont(const QFont &font) { m_font = font; }
    const QFont &font() const { return m_font; }
    void setForeColor(const QColor &color) { m_foreColor = color; }
    QColor foreColor() const { return m_foreColor; }

    double textWidth(const QString &text) const override;
    double textHeight(const QString &text) const override;
    void print(double x, double y, const QString &text) override;
    void clear();

    const std::vector<PrintedText> &printed() const { return m_printed; }
    void paint(QPainter &painter) const;

    // Called whenever the printed text changes, so the owner can repaint.
    void setChangeHandler(std::function<void()> handler) { m_changed = std::move(handler); }

private:
    QFont m_font;
    QColor m_foreColor{Qt::black};
    std::vector<PrintedText> m_printed;
    std::function<void()> m_changed;
};

} // namespace platform

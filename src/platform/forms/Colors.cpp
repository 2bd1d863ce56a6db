/*
 * Converts between stored colour values and QColor. System colours are looked up in the
 * application palette at each call, so they follow palette changes; the way back gives a plain
 * value without alpha.
 */
#include "platform/forms/Colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace platform {

QColor toQColor(ColorValue value)
{
    if ((value & kSystemColorFlag) != 0U) {
        const QPalette palette = QGuiApplication::palette();
        // Only the low byte selects the colour; an index not listed gets the window text colour.
        switch (static_cast<int>(value & 0xFFU)) {
        case COLOR_GRAYTEXT:
            return palette.color(QPalette::Disabled, QPalette::WindowText);
        case COLOR_CAPTIONTEXT:
            return palette.color(QPalette::Active, QPalette::HighlightedText);
        case COLOR_WINDOWTEXT:
        default:
            return palette.color(QPalette::Active, QPalette::WindowText);
        }
    }
    // Red is the lowest byte: 0x000080FF gives red 255, green 128, blue 0.
    return QColor(static_cast<int>(value & 0xFFU), static_cast<int>((value >> 8U) & 0xFFU),
                  static_cast<int>((value >> 16U) & 0xFFU));
}

ColorValue fromQColor(const QColor &color)
{
    return static_cast<ColorValue>(color.red()) | (static_cast<ColorValue>(color.green()) << 8U) |
           (static_cast<ColorValue>(color.blue()) << 16U);
}

} // namespace platform

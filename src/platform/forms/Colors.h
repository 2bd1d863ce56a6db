#pragma once

#include <QColor>

#include <cstdint>

namespace platform {

// Colour values as the game stores them: 0x00BBGGRR, or a system colour
// index with the top bit set (0x80000000 | index).
using ColorValue = std::uint32_t;

constexpr ColorValue kSystemColorFlag = 0x80000000U;
constexpr int COLOR_CAPTIONTEXT = 9;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_WINDOWTEXT = 8;

constexpr ColorValue systemColorValue(int index)
{
    return kSystemColorFlag | static_cast<ColorValue>(index);
}

// Turns a stored colour value into a colour to paint with.
QColor toQColor(ColorValue value);

// Turns a colour into its 0x00BBGGRR value.
ColorValue fromQColor(const QColor &color);

} // namespace platform

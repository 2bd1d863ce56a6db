#pragma once

#include <QString>

namespace platform {

// What the word board needs of a drawing surface: measuring text in the
// surface's font and printing at a position, in pixels.
class TextCanvas
{
public:
    virtual ~TextCanvas() = default;
    virtual double textWidth(const QString &text) const = 0;
    virtual double textHeight(const QString &text) const = 0;
    // Prints text with its top-left corner at (x, y).
    virtual void print(double x, double y, const QString &text) = 0;
};

} // namespace platform

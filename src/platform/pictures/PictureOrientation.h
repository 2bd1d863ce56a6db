#pragma once

#include <QImage>
#include <QImageIOHandler>
#include <QRect>
#include <QSize>

namespace platform {

// The size of a stored picture once it is turned upright.
QSize uprightSize(const QSize &stored, QImageIOHandler::Transformations orientation);

// The part of a stored picture that becomes the top-left `corner` of the upright
// picture (cut at the picture's edges), in stored coordinates: what a decoder has
// to read so that turning only that part gives the corner.
QRect storedCorner(const QSize &stored, const QSize &corner, QImageIOHandler::Transformations orientation);

// Turns a stored picture (or the part of it storedCorner() gives) upright: mirrored
// and flipped first, then turned a quarter clockwise, as the flags say.
QImage turnedUpright(const QImage &stored, QImageIOHandler::Transformations orientation);

} // namespace platform

#pragma once

#include <QIODevice>
#include <QImage>
#include <QImageIOHandler>
#include <QSize>

namespace platform {

// The most memory a JPEG may need that has to be held whole while it is decoded: a
// progressive one, or one whose colours come in separate scans. libjpeg keeps all of its
// coefficients then, two bytes a sample. With the game's own memory that keeps the peak
// well below 300 MiB.
constexpr qint64 kMaxHeldJpegBytes = qint64{192} * 1024 * 1024;

// The memory libjpeg holds for a JPEG of that size, sampling and colours while it
// decodes it whole; shared by the decoder and by whoever tells where the limit lies.
// Sampling factors are per component, {horizontal, vertical}.
qint64 heldJpegBytes(const QSize &size, const QList<QSize> &sampling);

// Decodes from a JPEG only what shows as the top-left `corner` of the upright picture,
// the picture turned as `orientation` says: rows past the corner are never read,
// columns outside it never converted. Gives a null image, and reports nothing, when
// the data is no JPEG libjpeg decodes, when it ends before the corner is complete,
// or when the picture would have to be held whole and needs more than kMaxHeldJpegBytes.
QImage readJpegCorner(QIODevice &device, QImageIOHandler::Transformations orientation, const QSize &corner);

} // namespace platform

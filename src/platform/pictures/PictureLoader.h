#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace platform {

// The largest picture of another format than JPEG the loader decodes: those are
// decoded whole. Dimensions come from the file's header, so a forged header must
// be refused before any pixel is allocated.
constexpr int kMaxPictureSide = 16384;
constexpr qint64 kMaxPictureBytes = qint64{128} * 1024 * 1024;

// Reads from a file, its format told by its content, the part of a picture that
// shows in an area of `shown` size at its top-left corner: the picture turned upright
// as its orientation tag says, at its own size, cut at the area's edges. Of a JPEG
// only that part is decoded, so a photo of any size is read in bounded time and
// memory (but for the progressive ones libjpeg has to hold whole, JpegCorner.h).
// Gives a null image, and reports nothing, when the path is not a readable regular
// file, holds no picture the loader knows, or claims dimensions beyond the limits.
QImage loadPicture(const QString &path, const QSize &shown);

// Switches off the log of the picture readers and of the colour profiles they parse, which
// print a line on stderr for each flaw they meet in a damaged file, while the game reports
// nothing. Set once, before the first picture is read.
void silencePictureReaders();

} // namespace platform

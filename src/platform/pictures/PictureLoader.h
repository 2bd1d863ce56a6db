#pragma once

#include <QImage>
#include <QString>

namespace platform {

// The largest picture the loader decodes. Dimensions come from the file's
// header, so a forged header must be refused before any pixel is allocated.
constexpr int kMaxPictureSide = 16384;
constexpr qint64 kMaxPictureBytes = qint64{128} * 1024 * 1024;

// Reads a picture from a file, its format told by its content. Gives a null
// image, and reports nothing, when the path is not a readable regular file,
// holds no picture the loader knows, or claims dimensions beyond the limits.
QImage loadPicture(const QString &path);

// Switches off the log of the picture readers and of the colour profiles they parse, which
// print a line on stderr for each flaw they meet in a damaged file, while the game reports
// nothing. Set once, before the first picture is read.
void silencePictureReaders();

} // namespace platform

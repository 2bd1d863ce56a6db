#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

// The built-in pictures are decoded when the program is built and stored as
// pixels (src/buildtools/bakepicture.cpp writes them), so that drawing the
// first window needs no image plugin and no decoder.
//
// Layout, little-endian: "ZPIC", version, frame count, the byte order of the
// pixels (0 little-endian, 1 big-endian: the writing machine's); then per frame
// its width, height, QImage format and bytes per line (32 bits each) and its
// rows of 32-bit pixels in that order.
namespace platform::baked {

inline constexpr char kMagic[4] = {'Z', 'P', 'I', 'C'};
inline constexpr quint32 kVersion = 2;

// Whether the frames read get pixels of their own or point into the bytes.
enum class Pixels { Copied, Borrowed };

// Every frame of a picture in the format above (an icon has one per size);
// an empty list when the bytes are not one. Borrowed frames point into the
// bytes' storage, which must outlive them (a resource compiled into the
// program): the pixels are then not held twice. A frame whose rows are not
// 32-bit aligned there, or whose pixels are in the other byte order than this
// machine's, is copied all the same.
QList<QImage> readFrames(const QByteArray &bytes, Pixels pixels = Pixels::Copied);

// The frames written in the format above.
QByteArray writeFrames(const QList<QImage> &frames);

} // namespace platform::baked

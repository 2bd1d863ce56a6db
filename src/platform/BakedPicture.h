#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

// The built-in pictures are decoded when the program is built and stored as
// pixels (src/buildtools/bakepicture.cpp writes them), so that drawing the
// first window needs no image plugin and no decoder.
//
// Layout, little-endian: "ZPIC", version, frame count; then per frame its
// width, height, QImage format and bytes per line (32 bits each) and its rows.
namespace platform::baked {

inline constexpr char kMagic[4] = {'Z', 'P', 'I', 'C'};
inline constexpr quint32 kVersion = 1;

// Every frame of a picture in the format above (an icon has one per size);
// an empty list when the bytes are not one.
QList<QImage> readFrames(const QByteArray &bytes);

// The frames written in the format above.
QByteArray writeFrames(const QList<QImage> &frames);

} // namespace platform::baked

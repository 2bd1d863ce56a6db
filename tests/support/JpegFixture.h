#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

namespace testsupport {

// A JPEG made row by row with libjpeg, so that a photo of any size is written
// without ever holding its pixels: the memory it takes is one row.
struct JpegFixture
{
    QSize size;
    bool progressive = false;
    // Chroma at half width and height (4:2:0, what cameras write), else at full (4:4:4).
    bool halfChroma = true;
    bool grayscale = false;
    int quality = 92;
    // The EXIF orientation tag (1 to 8), or 0 for a file without EXIF data.
    int orientation = 0;
    // The byte order of the EXIF data: "MM" (big-endian) or "II" (little-endian).
    bool bigEndianExif = true;
    // Fine grain over the cells, as much as a photo's detail, so that the file is as
    // big and as slow to decode as a camera's; 0 for flat cells.
    int grain = 0;
};

// The side of the square cells of one colour the fixture's pictures are made of.
constexpr int kCellSide = 32;

// The colour of the upright picture at `at`, whatever the orientation the file is
// stored in: cells of clearly different colours, so that which part of a picture
// shows can be told from a few pixels, under a white bar along the top and a black
// one down the left of the top-left corner, so that a person sees which way is up.
// `grain` as in JpegFixture.
QColor uprightColor(const QPoint &at, int grain = 0);

// Where stored pixel `stored` of a picture of stored size `size` lands in the upright
// picture, as the EXIF orientation tag (1 to 8, 0 for none) says.
QPoint uprightPoint(const QPoint &stored, const QSize &size, int orientation);

// The size of the upright picture.
QSize uprightSizeOf(const JpegFixture &fixture);

// The top-left `corner` of the upright picture, as it should show.
QImage uprightCorner(const JpegFixture &fixture, const QSize &corner);

// Writes the JPEG to the path; false when it could not be written.
bool writeJpeg(const QString &path, const JpegFixture &fixture);

// The same JPEG as bytes.
QByteArray jpegBytes(const JpegFixture &fixture);

// An EXIF block (the body of an APP1 segment) holding the orientation tag alone.
QByteArray exifOrientation(int orientation, bool bigEndian);

} // namespace testsupport

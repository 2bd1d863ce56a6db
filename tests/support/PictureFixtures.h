#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

namespace testsupport {

// A picture of one colour with a band of a second colour along its right and
// bottom edges, so that where it ends (and whether it was scaled) shows in
// the window's pixels.
QImage bandedPicture(const QSize &size, const QColor &fill, const QColor &band, int bandWidth);

// Writes a picture as a file of the given format ("JPG", "PNG"); false when
// it could not be written.
bool writePicture(const QString &path, const QImage &picture, const char *format = "JPG");

// A small valid JPEG whose frame header claims the given dimensions.
QByteArray jpegClaiming(const QSize &claimed);
// The JPEG with its frame header changed to claim the given dimensions; empty if it has none.
QByteArray claimingSize(QByteArray jpeg, const QSize &claimed);

// Writes bytes as a file; false when it could not be written.
bool writeBytes(const QString &path, const QByteArray &bytes);

// Whether two colours differ by at most the tolerance in every channel,
// enough to absorb JPEG's rounding.
bool nearColor(const QColor &actual, const QColor &expected, int tolerance = 16);

// The share of pixels in the rectangle near the colour.
double shareOfColor(const QImage &image, const QRect &area, const QColor &color, int tolerance = 16);

// The peak resident memory of this process so far, in kilobytes.
long peakMemoryKb();

// Starts the peak over from what the process holds now; false where the system
// does not let it (then the peak stays the process's whole-life one).
bool resetPeakMemory();

// The resident memory of this process now, in kilobytes.
long residentMemoryKb();

// How far loading a refused picture may raise the peak: far below what
// decoding any forged header would need.
constexpr long kRefusalMemoryBudgetKb = 64L * 1024;

} // namespace testsupport

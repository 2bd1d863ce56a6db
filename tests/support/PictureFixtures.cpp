/*
 * Makes pictures for tests, forges JPEG sizes and measures colours and memory. jpegClaiming
 * encodes a tiny grey picture in memory and passes it to claimingSize, which overwrites only the
 * four size bytes, so the data stays small while its header announces up to 65535 pixels a side.
 * The memory functions read the kernel's counters for this process; resetPeakMemory belongs before
 * the work being measured and peakMemoryKb after it.
 */
#include "support/PictureFixtures.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>

#include <cstdlib>
#include <sys/resource.h>

namespace testsupport {

QImage bandedPicture(const QSize &size, const QColor &fill, const QColor &band, int bandWidth)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(fill);
    QPainter painter(&picture);
    // For a width of 100 and a band of 10 this fills columns 90 to 99.
    painter.fillRect(size.width() - bandWidth, 0, bandWidth, size.height(), band);
    painter.fillRect(0, size.height() - bandWidth, size.width(), bandWidth, band);
    return picture;
}

bool writePicture(const QString &path, const QImage &picture, const char *format)
{
    return picture.save(path, format, 100);
}

QByteArray claimingSize(QByteArray jpeg, const QSize &claimed)
{
    // Frame header (FF C0 baseline, FF C2 progressive): marker, length (2),
    // precision (1), then height and width, big-endian.
    qsizetype frame = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    if (frame < 0)
        frame = jpeg.indexOf(QByteArray("\xFF\xC2", 2));
    // The last byte patched is frame + 8, so nine bytes must exist from the marker on; a header
    // cut short gives the same empty result as none.
    if (frame < 0 || frame + 9 > jpeg.size())
        return {};
    // A height of 30000 is 0x7530, stored as 0x75 and then 0x30.
    jpeg[frame + 5] = static_cast<char>((claimed.height() >> 8) & 0xFF);
    jpeg[frame + 6] = static_cast<char>(claimed.height() & 0xFF);
    jpeg[frame + 7] = static_cast<char>((claimed.width() >> 8) & 0xFF);
    jpeg[frame + 8] = static_cast<char>(claimed.width() & 0xFF);
    return jpeg;
}

QByteArray jpegClaiming(const QSize &claimed)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImage small(16, 16, QImage::Format_RGB32);
    small.fill(Qt::gray);
    small.save(&buffer, "JPG");
    return claimingSize(bytes, claimed);
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool nearColor(const QColor &actual, const QColor &expected, int tolerance)
{
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

double shareOfColor(const QImage &image, const QRect &area, const QColor &color, int tolerance)
{
    int matching = 0;
    int total = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            ++total;
            if (nearColor(image.pixelColor(x, y), color, tolerance))
                ++matching;
        }
    }
    // An empty rectangle runs neither loop, and the check avoids dividing by zero.
    return total == 0 ? 0.0 : static_cast<double>(matching) / total;
}

long peakMemoryKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

bool resetPeakMemory()
{
    QFile control(QStringLiteral("/proc/self/clear_refs"));
    // Writing 5 makes the kernel set the peak resident size back to the present one.
    return control.open(QIODevice::WriteOnly) && control.write("5") == 1;
}

long residentMemoryKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // "VmRSS: 5120 kB" loses its six-character tag and the padding, and the part before the
        // next space gives 5120.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

} // namespace testsupport

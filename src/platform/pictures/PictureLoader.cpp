#include "platform/pictures/PictureLoader.h"

#include "platform/pictures/JpegCorner.h"
#include "platform/program/QuietStderr.h"

#include <QFile>
#include <QImageReader>
#include <QLoggingCategory>

#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr qint64 kBytesPerPixel = 4;

// Opens the path only if it is a regular file. Opening does not block, so a
// FIFO or a device named like a picture is turned away instead of waited on.
bool openRegularFile(const QString &path, QFile &file)
{
    if (path.isEmpty())
        return false;
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
}

bool isSensibleSize(const QSize &size)
{
    if (!size.isValid() || size.isEmpty())
        return false;
    if (size.width() > kMaxPictureSide || size.height() > kMaxPictureSide)
        return false;
    return qint64{size.width()} * size.height() * kBytesPerPixel <= kMaxPictureBytes;
}

} // namespace

QImage loadPicture(const QString &path, const QSize &shown)
{
    QFile file;
    if (!openRegularFile(path, file))
        return {};

    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    if (reader.format() == "jpeg") {
        // Qt's reader tells the orientation from the EXIF data; libjpeg decodes the part.
        const QImageIOHandler::Transformations orientation = reader.transformation();
        if (!file.seek(0))
            return {};
        QImage corner = readJpegCorner(file, orientation, shown);
        corner.setDevicePixelRatio(1.0);
        return corner;
    }
    reader.setAutoTransform(true);
    // libpng prints its errors on stderr by itself, and Qt's PNG reader leaves it at that;
    // the other readers report through the log, which is switched off.
    std::optional<QuietStderr> quiet;
    if (reader.format() == "png")
        quiet.emplace();
    // A format that cannot tell its size without decoding is refused as well:
    // there would be nothing to check the header against.
    if (!isSensibleSize(reader.size()))
        return {};

    QImage image = reader.read();
    if (image.isNull())
        return {};
    // What does not show is not kept.
    if (image.width() > shown.width() || image.height() > shown.height())
        image = image.copy(QRect(QPoint(0, 0), image.size().boundedTo(shown)));
    image.setDevicePixelRatio(1.0);
    return image;
}

void silencePictureReaders()
{
    // The readers and the colour profiles they parse (a damaged profile in a
    // JPEG is reported as it is read).
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio*=false\nqt.gui.icc*=false"));
}

} // namespace platform

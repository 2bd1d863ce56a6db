#include "platform/pictures/PictureLoader.h"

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

QImage loadPicture(const QString &path)
{
    QFile file;
    if (!openRegularFile(path, file))
        return {};

    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    // The picture is shown as stored, at its own size.
    reader.setAutoTransform(false);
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

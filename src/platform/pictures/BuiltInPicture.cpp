#include "platform/pictures/BuiltInPicture.h"

#include "platform/pictures/BakedPicture.h"

#include <QFile>
#include <QImageReader>
#include <QPixmapCache>
#include <QResource>

namespace platform {

namespace {

// The frames decoded when the program was built, if the picture was.
QList<QImage> bakedFrames(const QString &fileName)
{
    const QResource resource(QStringLiteral(":/baked/") + fileName + QStringLiteral(".pic"));
    if (!resource.isValid())
        return {};
    if (resource.compressionAlgorithm() != QResource::NoCompression)
        return baked::readFrames(resource.uncompressedData());
    // Read where the program holds it, for as long as it runs, without a copy.
    return baked::readFrames(
        QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), resource.size()),
        baked::Pixels::Borrowed);
}

} // namespace

QPixmap builtInPicture(const QString &fileName)
{
    const QString path = QStringLiteral(":/assets/") + fileName;
    // Kept in the pixmap cache, as a QPixmap loaded by name would be.
    QPixmap picture;
    if (QPixmapCache::find(path, &picture))
        return picture;
    if (QList<QImage> frames = bakedFrames(fileName); !frames.isEmpty()) {
        // Handed over, the pixmap takes the pixels without copying them.
        QImage image = frames.takeFirst();
        picture = QPixmap::fromImage(std::move(image));
    } else if (QFile::exists(path)) {
        // The format is known from the name: letting Qt guess it makes it load
        // every image plugin (SVG among them) to ask each, even for BMP, which it
        // reads itself.
        QImageReader reader(path, fileName.section(QLatin1Char('.'), -1).toLatin1());
        reader.setAutoDetectImageFormat(false);
        picture = QPixmap::fromImage(reader.read());
    }
    if (!picture.isNull())
        QPixmapCache::insert(path, picture);
    return picture;
}

QIcon builtInIcon(const QString &fileName)
{
    QIcon icon;
    for (const QImage &frame : bakedFrames(fileName))
        icon.addPixmap(QPixmap::fromImage(frame));
    if (icon.isNull())
        icon = QIcon(QStringLiteral(":/assets/") + fileName);
    return icon;
}

} // namespace platform

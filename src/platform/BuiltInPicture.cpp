#include "platform/BuiltInPicture.h"

#include <QFile>
#include <QImageReader>
#include <QPixmapCache>

namespace platform {

QPixmap builtInPicture(const QString &fileName)
{
    const QString path = QStringLiteral(":/assets/") + fileName;
    // Kept in the pixmap cache, as a QPixmap loaded by name would be.
    QPixmap picture;
    if (QPixmapCache::find(path, &picture))
        return picture;
    if (!QFile::exists(path))
        return picture;
    // The format is known from the name: letting Qt guess it makes it load
    // every image plugin (SVG among them) to ask each, even for BMP, which it
    // reads itself.
    QImageReader reader(path, fileName.section(QLatin1Char('.'), -1).toLatin1());
    reader.setAutoDetectImageFormat(false);
    picture = QPixmap::fromImage(reader.read());
    if (!picture.isNull())
        QPixmapCache::insert(path, picture);
    return picture;
}

} // namespace platform

/*
 * Checks each loaded picture and substitutes a fallback when loading fails.
 */
#include "about/AboutPictures.h"

#include <QFileInfo>
#include <QPixmap>

QIcon programIcon(const QString &picture)
{
    if (!QFileInfo::exists(picture))
        return {};
    QIcon icon(picture);
    // Existence proves nothing about content: a file without a decodable image offers no sizes.
    return icon.availableSizes().isEmpty() ? QIcon() : icon;
}

QCursor pointingHandCursor(const QString &picture, QPoint hotSpot)
{
    const QPixmap pixmap(picture);
    if (pixmap.isNull())
        return QCursor(Qt::PointingHandCursor);
    return QCursor(pixmap, hotSpot.x(), hotSpot.y());
}

#include "platform/pictures/PictureOrientation.h"

#include <QTransform>

namespace platform {

QSize uprightSize(const QSize &stored, QImageIOHandler::Transformations orientation)
{
    return orientation.testFlag(QImageIOHandler::TransformationRotate90) ? stored.transposed() : stored;
}

QRect storedCorner(const QSize &stored, const QSize &corner, QImageIOHandler::Transformations orientation)
{
    const QSize wanted = corner.boundedTo(uprightSize(stored, orientation));
    const int width = stored.width();
    const int height = stored.height();
    // Undone in the reverse order of turnedUpright(): the quarter turn, then the
    // flip and the mirror. A quarter turn clockwise takes the stored picture's
    // left column to the upright top row, read from the bottom up.
    QRect part(QPoint(0, 0), wanted);
    if (orientation.testFlag(QImageIOHandler::TransformationRotate90))
        part = QRect(0, height - wanted.width(), wanted.height(), wanted.width());
    if (orientation.testFlag(QImageIOHandler::TransformationFlip))
        part.moveTop(height - part.top() - part.height());
    if (orientation.testFlag(QImageIOHandler::TransformationMirror))
        part.moveLeft(width - part.left() - part.width());
    return part;
}

QImage turnedUpright(const QImage &stored, QImageIOHandler::Transformations orientation)
{
    QImage picture = stored.mirrored(orientation.testFlag(QImageIOHandler::TransformationMirror),
                                     orientation.testFlag(QImageIOHandler::TransformationFlip));
    if (orientation.testFlag(QImageIOHandler::TransformationRotate90))
        picture = picture.transformed(QTransform().rotate(90));
    return picture;
}

} // namespace platform

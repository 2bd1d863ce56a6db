#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace platform {

// A picture compiled into the program (assets/), by its file name such as
// "post.bmp"; a null pixmap when it cannot be read.
QPixmap builtInPicture(const QString &fileName);

// An icon compiled into the program, with every size its file holds.
QIcon builtInIcon(const QString &fileName);

} // namespace platform

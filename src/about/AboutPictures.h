#pragma once

#include <QCursor>
#include <QIcon>
#include <QPoint>
#include <QString>

// The program's icon from picture, or a null icon when it cannot be read.
QIcon programIcon(const QString &picture);

// A cursor made from picture with its hot spot at hotSpot, or the system's
// pointing hand when the picture cannot be read.
QCursor pointingHandCursor(const QString &picture, QPoint hotSpot);

#pragma once

#include <QString>

namespace platform {

// The existence test for media files: the name of the file that path names
// when it is a plain file (a regular file, or a symbolic link that resolves to
// one, whose own name does not start with a dot); an empty text otherwise.
// Only the file's metadata is read, so a FIFO or device never blocks it.
QString findFile(const QString &path);

} // namespace platform

#pragma once

#include <QString>

namespace platform {

// The existence test for files: true only for a plain file that is not
// hidden; folders and dot-files are not found.
bool fileExists(const QString &path);

} // namespace platform

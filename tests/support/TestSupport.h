#pragma once

#include <QString>

namespace testsupport {

// The source tree, for fixtures kept in the repository.
inline QString sourceDir()
{
    return QStringLiteral(ZORVANTI_SOURCE_DIR);
}

// The build tree, where the program and its media folders are.
inline QString binaryDir()
{
    return QStringLiteral(ZORVANTI_BINARY_DIR);
}

} // namespace testsupport

/*
 * Tests a path through QFileInfo, answering false for an empty one too.
 */
#include "platform/FileLookup.h"

#include <QFileInfo>

namespace platform {

bool fileExists(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.isFile() && !info.isHidden();
}

} // namespace platform

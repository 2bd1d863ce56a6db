/*
 * Follows the calling thread's exe link in /proc and accepts its target only when named
 * qemu-something.
 */
#include "support/Emulation.h"

#include <QFileInfo>

#include <unistd.h>

namespace testsupport {

QString emulator()
{
    const QString executable =
        QFileInfo(QStringLiteral("/proc/self/task/%1/exe").arg(::gettid())).symLinkTarget();
    return QFileInfo(executable).fileName().startsWith(QLatin1String("qemu-")) ? executable : QString();
}

} // namespace testsupport

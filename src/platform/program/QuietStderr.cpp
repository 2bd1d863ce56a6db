/*
 * Swaps descriptor 2 for /dev/null on construction and puts the saved duplicate back on
 * destruction.
 */
#include "platform/program/QuietStderr.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

QuietStderr::QuietStderr()
{
    std::fflush(stderr);
    const int nothing = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nothing < 0)
        return;
    m_saved = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (m_saved >= 0)
        ::dup2(nothing, STDERR_FILENO);
    ::close(nothing);
}

QuietStderr::~QuietStderr()
{
    // Still -1 when either step of the constructor failed, so there is nothing to restore.
    if (m_saved < 0)
        return;
    std::fflush(stderr);
    ::dup2(m_saved, STDERR_FILENO);
    ::close(m_saved);
}

} // namespace platform

#pragma once

#include <sys/syscall.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

// Tells an instruction counter outside the program where a measured stretch begins and ends:
// callgrind through its client requests (a stretch is one dump), the qemu plugin in
// bench/qemu/insncount.c through a write() to a descriptor no program has, which it sees as a
// system call. Run natively, both cost a few instructions and do nothing.
namespace bench {

constexpr long kMarkDescriptor = -7377;

inline void markBegin(int stretch)
{
    CALLGRIND_ZERO_STATS;
    ::syscall(SYS_write, kMarkDescriptor, nullptr, 2L * stretch);
}

inline void markEnd(int stretch)
{
    ::syscall(SYS_write, kMarkDescriptor, nullptr, 2L * stretch + 1);
    CALLGRIND_DUMP_STATS_AT("stretch");
}

} // namespace bench

#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Writes the short form of an existing path: the same path in which every component holding a
// blank, a control character or a non-ASCII byte is replaced by an alias of its folder, such as
// "MYMUSI~1.MID". Returns its length without the terminating NUL; 0 when the path is empty or
// names nothing that exists; when bufferLength is too small, the size needed with the NUL, and
// the buffer is left as it was. Reads folders only; writes nothing to disk.
std::uint32_t GetShortPathNameA(const char *longPath, char *buffer, std::uint32_t bufferLength);

// The existing path that a long or short form names, with every alias replaced by the name it
// stands for; empty when it names nothing.
std::string resolveShortPath(const std::string &path);

} // namespace platform

#include "audiomodule/ServerSocket.h"

#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace audiomodule::output {

namespace {

// Where the client library looks first: the server named in the environment when it names
// a local socket, else the session's runtime folder.
std::string socketPath()
{
    if (const char *server = std::getenv("PULSE_SERVER"); server != nullptr && *server != '\0') {
        std::string first(server);
        first = first.substr(0, first.find(' '));
        if (first.starts_with("unix:"))
            return first.substr(5);
        return first.starts_with('/') ? first : std::string();
    }
    if (const char *runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime == '/')
        return std::string(runtime) + "/pulse/native";
    return {};
}

} // namespace

std::uint64_t soundServerStamp()
{
    const std::string path = socketPath();
    struct stat info
    {
    };
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode))
        return 0;
    // A socket made anew has a new inode or, where inodes are reused, a new change time.
    std::uint64_t stamp = static_cast<std::uint64_t>(info.st_ino);
    stamp = stamp * 1000003U ^ static_cast<std::uint64_t>(info.st_dev);
    stamp = stamp * 1000003U ^ static_cast<std::uint64_t>(info.st_ctim.tv_sec);
    stamp = stamp * 1000003U ^ static_cast<std::uint64_t>(info.st_ctim.tv_nsec);
    return stamp == 0 ? 1 : stamp;
}

} // namespace audiomodule::output

#include "audiomodule/ServerSocket.h"

#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace audiomodule::output {

namespace {

std::string fromEnvironment(const char *name)
{
    const char *value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// Where a PulseAudio client looks first: the server named in the environment when it names a
// local socket, else the session's runtime folder (pipewire-pulse serves the same one).
std::string pulseSocketPath()
{
    if (std::string first = fromEnvironment("PULSE_SERVER"); !first.empty()) {
        first = first.substr(0, first.find(' '));
        if (first.starts_with("unix:"))
            return first.substr(5);
        return first.starts_with('/') ? first : std::string();
    }
    const std::string runtime = fromEnvironment("XDG_RUNTIME_DIR");
    return runtime.starts_with('/') ? runtime + "/pulse/native" : std::string();
}

// Where a client of PipeWire itself connects, as SDL's own PipeWire output does: the remote
// named in the environment (a path, or a name in the runtime folder), else "pipewire-0".
std::string pipewireSocketPath()
{
    std::string remote = fromEnvironment("PIPEWIRE_REMOTE");
    if (remote.starts_with('/'))
        return remote;
    if (remote.empty())
        remote = "pipewire-0";
    std::string runtime = fromEnvironment("PIPEWIRE_RUNTIME_DIR");
    if (runtime.empty())
        runtime = fromEnvironment("XDG_RUNTIME_DIR");
    return runtime.starts_with('/') ? runtime + '/' + remote : std::string();
}

// 0 while there is no socket at path.
std::uint64_t socketStamp(const std::string &path)
{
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

} // namespace

std::uint64_t soundServerStamp()
{
    const std::uint64_t pulse = socketStamp(pulseSocketPath());
    const std::uint64_t pipewire = socketStamp(pipewireSocketPath());
    if (pulse == 0 && pipewire == 0)
        return 0;
    const std::uint64_t stamp = pulse * 1000003U ^ pipewire;
    return stamp == 0 ? 1 : stamp;
}

} // namespace audiomodule::output

#include "platform/sound/AudioModule.h"

#include <array>
#include <atomic>
#include <climits>
#include <dlfcn.h>
#include <string>
#include <unistd.h>

namespace platform::audio {

namespace {

std::string programFolder()
{
    // A buffer of known size, against which the fortified readlink checks the length given.
    std::array<char, PATH_MAX> buffer{};
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    // A name that fills the buffer may have been cut short.
    if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size())
        return {};
    const std::string path(buffer.data(), static_cast<std::size_t>(length));
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

const ModuleApi *load()
{
    void *handle = nullptr;
    if (const std::string folder = programFolder(); !folder.empty())
        handle = ::dlopen((folder + '/' + kModuleFile).c_str(), RTLD_NOW | RTLD_LOCAL);
    // Programs outside the program folder (the tests) find it through their RUNPATH.
    if (handle == nullptr)
        handle = ::dlopen(kModuleFile, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        return nullptr;
    using Entry = const ModuleApi *(*)();
    const auto entry = reinterpret_cast<Entry>(::dlsym(handle, kModuleEntry));
    const ModuleApi *api = entry != nullptr ? entry() : nullptr;
    if (api == nullptr || api->size != sizeof(ModuleApi)) {
        ::dlclose(handle);
        return nullptr;
    }
    // Never unloaded: the audio threads it starts live until the process ends.
    return api;
}

std::atomic<const ModuleApi *> loaded{nullptr};

} // namespace

const ModuleApi *module()
{
    static const ModuleApi *const api = [] {
        const ModuleApi *found = load();
        loaded = found;
        return found;
    }();
    return api;
}

const ModuleApi *loadedModule()
{
    return loaded;
}

} // namespace platform::audio

#include "platform/sound/AudioModule.h"

#include <atomic>
#include <dlfcn.h>
#include <string>
#include <unistd.h>

namespace platform::audio {

namespace {

std::string programFolder()
{
    std::string buffer(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0)
        return {};
    buffer.resize(static_cast<std::size_t>(length));
    const std::size_t slash = buffer.rfind('/');
    return slash == std::string::npos ? std::string() : buffer.substr(0, slash);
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

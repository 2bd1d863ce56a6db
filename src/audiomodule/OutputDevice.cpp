#include "audiomodule/OutputDevice.h"

#include "audiomodule/OutputKeeper.h"
#include "audiomodule/ServerSocket.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <chrono>
#include <cstdarg>
#include <dlfcn.h>

namespace audiomodule::output {

namespace {

void ignoreAlsaError(const char *, int, const char *, int, const char *, ...) {}
void ignoreAlsaLog(int, int, const char *, int, const char *, int, const char *, va_list) {}

// With no sound server SDL falls back to ALSA, whose library prints each failure itself
// ("ALSA lib ... Unknown PCM default", eight lines for one open) on stderr. Its handlers are
// process-wide, so they quiet SDL's use of the library too. Looked up at run time: the game
// needs no ALSA headers, and a system without the library has nothing to quiet.
void quietAlsa()
{
    static const bool done = [] {
        void *alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
        if (alsa == nullptr)
            alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (alsa == nullptr)
            return false;
        // Kept open: the library must not go while it holds our handlers.
        using ErrorHandler = void (*)(const char *, int, const char *, int, const char *, ...);
        using LogHandler = void (*)(int, int, const char *, int, const char *, int, const char *, va_list);
        if (auto set = reinterpret_cast<int (*)(ErrorHandler)>(::dlsym(alsa, "snd_lib_error_set_handler")))
            set(ignoreAlsaError);
        // Releases from 1.2.15 on print through a log handler as well.
        if (auto set = reinterpret_cast<LogHandler (*)(LogHandler)>(::dlsym(alsa, "snd_lib_log_set_handler")))
            set(ignoreAlsaLog);
        return true;
    }();
    (void)done;
}

// SDL_mixer's output. Each open starts SDL's audio subsystem afresh, so that the backend is
// chosen again: a server that has come up since is found.
class SdlDevice : public Device
{
public:
    bool open(int frames) override
    {
        // SDL would otherwise swallow SIGINT and SIGTERM.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        quietAlsa();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return false;
        if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, frames) != 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        m_id = playingDevice();
        return true;
    }

    void close() override
    {
        Mix_HaltChannel(-1);
        Mix_HookMusic(nullptr, nullptr);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_id = 0;
    }

    // A device whose server went away stops (SDL goes on calling the mixer at the device's
    // pace, so a sound under way still ends) and reports its removal.
    bool lost() override
    {
        SDL_Event removed;
        if (SDL_PeepEvents(&removed, 1, SDL_GETEVENT, SDL_AUDIODEVICEREMOVED, SDL_AUDIODEVICEREMOVED) > 0 &&
            removed.adevice.iscapture == 0)
            return true;
        return m_id != 0 && SDL_GetAudioDeviceStatus(m_id) == SDL_AUDIO_STOPPED;
    }

private:
    // SDL_mixer keeps the id of the device it opened to itself; it is the one output that
    // plays, as nothing else in the process opens one.
    static SDL_AudioDeviceID playingDevice()
    {
        constexpr SDL_AudioDeviceID kIdsLookedAt = 16;
        for (SDL_AudioDeviceID id = 1; id <= kIdsLookedAt; ++id) {
            if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING)
                return id;
        }
        return 0;
    }

    SDL_AudioDeviceID m_id = 0;
};

std::int64_t steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

OutputKeeper &keeper()
{
    static SdlDevice device;
    static OutputKeeper instance(device, steadyMs, soundServerStamp);
    return instance;
}

} // namespace

bool open()
{
    return keeper().open(kBufferFrames);
}

bool openForMusic()
{
    return keeper().open(kMusicBufferFrames);
}

int bufferFrames()
{
    const int frames = keeper().frames();
    return frames > 0 ? frames : kBufferFrames;
}

bool isOpen()
{
    return keeper().isOpen();
}

void close()
{
    keeper().close();
}

void setOnOpened(void (*onOpened)())
{
    keeper().setOnOpened(onOpened);
}

} // namespace audiomodule::output

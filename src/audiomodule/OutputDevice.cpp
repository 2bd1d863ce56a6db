#include "audiomodule/OutputDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <cstdarg>
#include <dlfcn.h>

namespace audiomodule::output {

namespace {
bool outputOpen = false;
int openFrames = kBufferFrames;
// A device that refused to open once is not asked again on every sound.
bool openFailed = false;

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

bool openWith(int frames)
{
    if (outputOpen && openFrames >= frames)
        return true;
    if (outputOpen)
        close();
    if (openFailed)
        return false;
    openFailed = true;
    // SDL would otherwise swallow SIGINT and SIGTERM.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    quietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, frames) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    outputOpen = true;
    openFrames = frames;
    openFailed = false;
    return true;
}

} // namespace

bool open()
{
    return openWith(kBufferFrames);
}

bool openForMusic()
{
    return openWith(kMusicBufferFrames);
}

int bufferFrames()
{
    return outputOpen ? openFrames : kBufferFrames;
}

bool isOpen()
{
    return outputOpen;
}

void close()
{
    if (outputOpen) {
        Mix_HaltChannel(-1);
        Mix_HookMusic(nullptr, nullptr);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        outputOpen = false;
    }
    openFailed = false;
}

} // namespace audiomodule::output

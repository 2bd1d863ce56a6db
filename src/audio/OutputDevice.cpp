#include "audio/OutputDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace audiomodule::output {

namespace {
bool outputOpen = false;
// A device that refused to open once is not asked again on every sound.
bool openFailed = false;
} // namespace

bool open()
{
    if (outputOpen)
        return true;
    if (openFailed)
        return false;
    openFailed = true;
    // SDL would otherwise swallow SIGINT and SIGTERM.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    outputOpen = true;
    openFailed = false;
    return true;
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

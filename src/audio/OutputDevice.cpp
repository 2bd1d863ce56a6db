#include "audio/OutputDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace audiomodule::output {

namespace {
enum class State { NotTried, Connected, Failed };
State connection = State::NotTried;
bool outputOpen = false;
// A device that refused to open once is not asked again on every sound.
bool openFailed = false;
} // namespace

bool connect()
{
    if (connection != State::NotTried)
        return connection == State::Connected;
    connection = State::Failed;
    // SDL would otherwise swallow SIGINT and SIGTERM.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    connection = State::Connected;
    return true;
}

bool open()
{
    if (outputOpen)
        return true;
    if (openFailed || !connect())
        return false;
    outputOpen = Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, kBufferFrames) == 0;
    openFailed = !outputOpen;
    return outputOpen;
}

bool isOpen()
{
    return outputOpen;
}

void close()
{
    if (!outputOpen)
        return;
    Mix_HaltChannel(-1);
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    outputOpen = false;
}

void shutdown()
{
    close();
    if (connection == State::Connected)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    connection = State::NotTried;
    openFailed = false;
}

} // namespace audiomodule::output

/*
 * Manages one SDL_mixer output through a single state variable that decides what each call does.
 * open() tries the device once and remembers the outcome, while close() resets it so that a later
 * open() tries again.
 */
#include "platform/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace platform::audio {

namespace {
enum class State { NotTried, Open, Failed };
State state = State::NotTried;
} // namespace

bool open()
{
    if (state != State::NotTried)
        return state == State::Open;
    // Counts as failed until both steps below succeed, so the early returns need not set it.
    state = State::Failed;
    // SDL would otherwise swallow SIGINT and SIGTERM.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
        // Balances the successful init above, as close() releases nothing in the Failed state.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    state = State::Open;
    return true;
}

bool isOpen()
{
    return state == State::Open;
}

void close()
{
    if (state == State::Open) {
        Mix_HaltMusic();
        Mix_HookMusic(nullptr, nullptr);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    state = State::NotTried;
}

} // namespace platform::audio

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class QEvent;
class QObject;

// Everything that links SDL, SDL_mixer and FluidSynth lives in a module of its
// own, libzorvanti-audio.so, loaded on first use. Those libraries pull in some
// forty more and would otherwise all be loaded before the window could be drawn.
namespace platform::audio {

// The module's functions, as its one exported symbol hands them over.
struct ModuleApi
{
    // sizeof(ModuleApi) as the module was built; a module of another build is refused.
    std::size_t size;

    // Opens the output; true when it is open.
    bool (*openOutput)();
    bool (*isOutputOpen)();
    // Closes the output; the decoded sounds and the synthesizer are kept.
    void (*closeOutput)();

    // Plays a WAV file to its end on the open output; false when it cannot.
    bool (*playWav)(const char *path);
    void (*releaseSounds)();
    int (*soundDecodeCount)();

    // The sequencer; results are platform::sequencer::Result values.
    int (*sequencerPrepare)();
    int (*sequencerStart)(const std::uint8_t *piece, std::size_t size, QObject *target,
                          std::unique_ptr<QEvent> &finished, std::unique_ptr<QEvent> &failed);
    bool (*sequencerStop)();
    bool (*sequencerIsPlaying)();
    int (*loadedSoundFonts)();
    void (*setSoundFontFolder)(const char *folder);
};

// The name of the module's one exported function, which returns its ModuleApi.
inline constexpr const char *kModuleEntry = "zorvanti_audio_module";
inline constexpr const char *kModuleFile = "libzorvanti-audio.so";

// Loads the module the first time it is called: from the program's own folder,
// else by the program's library search path. Null when it cannot be loaded;
// the game then runs silent.
const ModuleApi *module();

// The module if it has been loaded already; never loads it.
const ModuleApi *loadedModule();

} // namespace platform::audio

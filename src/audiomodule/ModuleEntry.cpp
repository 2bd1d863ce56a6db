/*
 * Gathers the output, effect and synthesizer functions into one constant table, through which a
 * caller that holds its address reaches them all.
 */
#include "audiomodule/EffectPlayer.h"
#include "audiomodule/MusicSynth.h"
#include "audiomodule/OutputDevice.h"
#include "platform/sound/AudioModule.h"

#include <QEvent>

namespace {

// The result crosses the table as a plain int, so both sides must agree on the enumerators'
// values.
int prepare()
{
    return static_cast<int>(audiomodule::synth::prepare());
}

// Both notices are moved out of the caller's pointers whatever the result, so they are empty even
// after a failed start.
int start(const std::uint8_t *piece, std::size_t size, QObject *target, std::unique_ptr<QEvent> &finished,
          std::unique_ptr<QEvent> &failed)
{
    return static_cast<int>(
        audiomodule::synth::start(piece, size, target, std::move(finished), std::move(failed)));
}

// Filled by position: swapping entries of the same signature, such as open and isOpen, would still
// compile.
const platform::audio::ModuleApi api{
    sizeof(platform::audio::ModuleApi),
    audiomodule::output::open,
    audiomodule::output::isOpen,
    audiomodule::output::close,
    audiomodule::effects::playWav,
    audiomodule::effects::releaseSounds,
    audiomodule::effects::soundDecodeCount,
    prepare,
    start,
    audiomodule::synth::stop,
    audiomodule::synth::isPlaying,
    audiomodule::synth::loadedSoundFonts,
    audiomodule::synth::setSoundFontFolder,
};

} // namespace

// The module's one exported symbol; everything else is hidden.
extern "C" __attribute__((visibility("default"))) const platform::audio::ModuleApi *zorvanti_audio_module()
{
    // Static storage: valid while the module stays loaded, and not the caller's to free.
    return &api;
}

#pragma once

#include "platform/sound/Sequencer.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class QEvent;
class QObject;

// One FluidSynth synthesizer rendered into the output through SDL_mixer's
// music hook; one piece at a time. The functions behave as those of
// platform::sequencer, which forwards to them.
namespace audiomodule::synth {

platform::sequencer::Result prepare();
platform::sequencer::Result start(const std::uint8_t *piece, std::size_t size, QObject *target,
                                  std::unique_ptr<QEvent> finished, std::unique_ptr<QEvent> failed);
bool stop();
bool isPlaying();
int loadedSoundFonts();
void setSoundFontFolder(const char *folder);
// Renders length bytes of the piece in the output's format, as the output's music hook does:
// a measurement can drive the synthesizer by itself once the output is closed again.
void render(std::uint8_t *stream, int length);

} // namespace audiomodule::synth

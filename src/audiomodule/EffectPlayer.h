#pragma once

// Sound effects: WAV files decoded once per version of the file, converted to
// the output's format and played from memory on SDL_mixer's channel 0.
namespace audiomodule::effects {

// Plays the WAV file at path (8-bit, NUL-terminated) to its end, opening the
// output if needed. False, silently, when there is no output or the file is
// not a playable WAV or is absurdly large.
bool playWav(const char *path);

// Frees every decoded sound.
void releaseSounds();

// How many files have been decoded since the start of the run.
int soundDecodeCount();

} // namespace audiomodule::effects

#pragma once

namespace platform::audio {

// Frames per device buffer; small, so a sound starts soon after it is asked for.
constexpr int kBufferFrames = 1024;
constexpr int kSampleRate = 44100;

// Opens the one shared output device of the run (SDL_mixer) the first time it
// is called; later calls only report whether it is open. Without a sound
// device it returns false and the game stays silent.
bool open();

// True once open() has succeeded.
bool isOpen();

// Closes the device at the end of the run.
void close();

} // namespace platform::audio

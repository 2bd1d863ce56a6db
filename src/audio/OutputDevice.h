#pragma once

// The shared output of the run, through SDL_mixer.
namespace audiomodule::output {

// Frames per device buffer; small, so a sound starts soon after it is asked for.
constexpr int kBufferFrames = 1024;
constexpr int kSampleRate = 44100;

// Starts SDL's audio subsystem and opens the output; later calls only report
// whether it is open. Without a sound device it returns false and the game
// stays silent; a device that refused once is not asked again until close().
bool open();
bool isOpen();

// Closes the output and stops the subsystem: while the output is open its
// thread wakes hundreds of times a second even in silence, and SDL's device
// watch of some backends (ALSA) polls as long as the subsystem runs.
void close();

} // namespace audiomodule::output

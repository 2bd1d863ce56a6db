#pragma once

// The shared output of the run, through SDL_mixer.
namespace audiomodule::output {

// Frames per device buffer for sound effects; small, so a sound starts soon after it is asked for.
constexpr int kBufferFrames = 1024;
// Frames per device buffer while music may play. Every buffer handed to a sound server wakes
// several threads (SDL 2.28 and later wait on PulseAudio's threaded main loop, whose every
// write request also wakes SDL's device watch): with 1024 frames music cost over 5 % of a core
// on Debian 13, with 2048 under 4 %. A piece does not need to start within milliseconds.
constexpr int kMusicBufferFrames = 2048;
constexpr int kSampleRate = 44100;

// Starts SDL's audio subsystem and opens the output; later calls only report
// whether it is open. Without a sound device it returns false and the game
// stays silent; a device that refused once is not asked again until close().
bool open();
// As open(), with buffers of kMusicBufferFrames: an output open with smaller ones is opened
// again. It stays so until it closes.
bool openForMusic();
bool isOpen();
// Frames per buffer of the open output.
int bufferFrames();

// Closes the output and stops the subsystem: while the output is open its
// thread wakes hundreds of times a second even in silence, and SDL's device
// watch of some backends (ALSA) polls as long as the subsystem runs.
void close();

} // namespace audiomodule::output

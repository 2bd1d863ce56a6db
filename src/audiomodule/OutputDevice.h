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
// whether it is open. Without a sound device it returns false at once and the
// game stays silent. An output whose sound server went away is closed and
// opened again; one that could not be had is tried again two seconds after
// the last attempt, or at once when a sound server has come up since.
bool open();
// As open(), with buffers of kMusicBufferFrames: an output open with smaller ones is opened
// again. It stays so until it closes.
bool openForMusic();
// False once the output is lost; it is closed then.
bool isOpen();
// Frames per buffer of the open output.
int bufferFrames();

// Closes the output and stops the subsystem: while the output is open its
// thread wakes hundreds of times a second even in silence, and SDL's device
// watch of some backends (ALSA) polls as long as the subsystem runs.
void close();

// Called after every open, so that the music goes on through an output opened again.
void setOnOpened(void (*onOpened)());

} // namespace audiomodule::output

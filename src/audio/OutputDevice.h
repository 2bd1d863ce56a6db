#pragma once

// The shared output of the run, through SDL_mixer.
namespace audiomodule::output {

// Frames per device buffer; small, so a sound starts soon after it is asked for.
constexpr int kBufferFrames = 1024;
constexpr int kSampleRate = 44100;

// Connects to the sound system (SDL's audio subsystem) once; false without one.
bool connect();

// Opens the output once connected; later calls only report whether it is open.
// Without a sound device it returns false and the game stays silent.
bool open();
bool isOpen();

// Closes the output and keeps the connection. While the output is open the
// audio thread wakes hundreds of times a second even in silence.
void close();

// Closes the output and the connection at the end of the run.
void shutdown();

} // namespace audiomodule::output

#pragma once

namespace platform::audio {

// Loads the audio module; opens nothing. False when it cannot be loaded.
bool load();

// Opens the shared output of the run if it is not open; true when it is.
// Without a sound device it returns false and the game stays silent. Once
// nothing has sounded for a while, the output is closed again by itself (its
// audio thread would otherwise wake hundreds of times a second in silence);
// the next sound opens it again, with its decoded samples still at hand.
bool open();

// True while the output is open.
bool isOpen();

// Restarts the silence after which the output closes; called when a sound ends.
void noteSound();

// Looks after the output once a second while music is on, so that music taken while the
// output was away gets one back.
void awaitOutput();

// How long the output stays open in silence; 10 s unless a test asks otherwise.
void setSilenceBeforeClosing(int milliseconds);

// Closes the output at the end of the run.
void close();

} // namespace platform::audio

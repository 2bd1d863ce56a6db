#pragma once

namespace platform::audio {

// Loads the audio module from the event loop once the first window has been
// drawn, so that it slows neither the start-up nor the first sound; closes
// the output and forgets every decoded sound when the application quits.
// Call once, after the QApplication exists and before its event loop runs.
void loadSoon();

} // namespace platform::audio

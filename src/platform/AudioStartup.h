#pragma once

namespace platform::audio {

// Loads the audio module and connects to the sound system from the event loop
// once the first window has been drawn, so that neither slows the start-up nor
// the first sound; closes the output and the connection, and forgets every
// decoded sound, when the application quits. Call once, after the
// QApplication exists and before its event loop runs.
void connectSoon();

} // namespace platform::audio

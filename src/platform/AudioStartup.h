#pragma once

namespace platform::audio {

// Opens the shared audio device from the event loop once the first window has
// been drawn, so the first sound does not stall and start-up is not slowed;
// closes it, with every decoded sound, when the application quits. Call once,
// after the QApplication exists and before its event loop runs.
void openSoon();

} // namespace platform::audio

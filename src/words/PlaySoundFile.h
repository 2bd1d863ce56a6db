#pragma once

#include <QString>

namespace modZorvanti {

// Plays the WAV file at path to its end and only then returns, so the game
// stands still meanwhile. An empty path, one not ending in "wav", a file that
// is missing, hidden or a folder, or any failure of the play: silence, and
// nothing is reported.
void PlaySoundFile(const QString &path);

} // namespace modZorvanti

#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace platform {

// The one play mode there is: the call returns when the sound has ended.
constexpr unsigned SND_SYNC = 0x0000;

// Plays a WAV file through the shared audio device and returns only when it
// has ended; nothing else runs on this thread meanwhile. The path is 8-bit
// text as QFile::encodeName() gives it. Returns false, at once and silently,
// when there is no device, the file is not a playable WAV or is absurdly
// large, or flags ask for anything but SND_SYNC. Call from the GUI thread only.
// Effects keep SDL_mixer's channel 0 and its channel-finished callback to
// themselves; music goes through the mixer's music hook.
bool sndPlaySoundA(const QByteArray &path, unsigned flags);

// Tests record which sounds are played, in order, instead of playing them; an
// empty function restores the real player.
using SoundPlayer = std::function<bool(const QString &path, unsigned flags)>;
void setSoundPlayer(SoundPlayer player);

// Frees every decoded sound; called before the audio device closes.
void releaseSounds();

// How many files have been decoded since the start of the run, so tests can
// tell a cached sound from a decoded one.
int soundDecodeCount();

} // namespace platform

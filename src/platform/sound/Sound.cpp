/*
 * Plays a sound file through the audio module, or hands the request to a replacement function when
 * one is set. The replacement comes before the checks and the opening of the device, so it also
 * sees requests that the real path would refuse.
 */
#include "platform/sound/Sound.h"

#include "platform/sound/AudioDevice.h"
#include "platform/sound/AudioModule.h"

#include <QFile>

namespace platform {

namespace {

SoundPlayer &replacement()
{
    // Starts as an empty std::function, which tests false and so selects the real player.
    static SoundPlayer player;
    return player;
}

} // namespace

bool sndPlaySoundA(const QByteArray &path, unsigned flags)
{
    if (replacement())
        return replacement()(QFile::decodeName(path), flags);
    // A NUL would cut the native name short and name some other file.
    if (flags != SND_SYNC || path.isEmpty() || path.contains('\0'))
        return false;
    if (!audio::open())
        return false;
    const bool played = audio::module()->playWav(path.constData());
    audio::noteSound();
    return played;
}

void setSoundPlayer(SoundPlayer player)
{
    replacement() = std::move(player);
}

void releaseSounds()
{
    if (const audio::ModuleApi *api = audio::loadedModule())
        api->releaseSounds();
}

int soundDecodeCount()
{
    const audio::ModuleApi *api = audio::loadedModule();
    return api != nullptr ? api->soundDecodeCount() : 0;
}

} // namespace platform

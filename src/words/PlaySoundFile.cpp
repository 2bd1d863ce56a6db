#include "words/PlaySoundFile.h"

#include "platform/sound/Sound.h"
#include "platform/system/FileLookup.h"

#include <QFile>

namespace modZorvanti {

void PlaySoundFile(const QString &path)
{
    // No problem with a sound may reach the game: it goes on in silence.
    try {
        if (path.isEmpty())
            return;
        // Only the last three characters count, so "xwav" passes and ".wave" does not.
        if (path.right(3).toUpper() != QLatin1String("WAV"))
            return;
        if (platform::findFile(path).isEmpty())
            return;
        static_cast<void>(platform::sndPlaySoundA(QFile::encodeName(path), platform::SND_SYNC));
    } catch (...) {
    }
}

} // namespace modZorvanti

// Plays WAV files one after the other through the game's sound player and
// reports, per file, the result and when the call was made and returned
// (monotonic clock), so scripts can time the sound against a recording.
//
//   playwav [--settle-ms N] FILE...
//
// The device is opened first and left to settle for N ms, as the game does
// at start-up. Exits 0 when every file played, 1 when one did not.

#include "platform/sound/AudioDevice.h"
#include "platform/sound/Sound.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QThread>

#include <cstdio>
#include <ctime>

namespace {

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QStringList files = QCoreApplication::arguments().mid(1);
    int settleMs = 0;
    if (files.size() >= 2 && files.first() == QLatin1String("--settle-ms")) {
        settleMs = files.at(1).toInt();
        files = files.mid(2);
    }
    if (files.isEmpty()) {
        std::fprintf(stderr, "usage: playwav [--settle-ms N] FILE...\n");
        return 2;
    }

    const bool opened = platform::audio::open();
    std::printf("device=%s\n", opened ? "open" : "none");
    QThread::msleep(static_cast<unsigned long>(settleMs));
    bool allPlayed = true;
    for (const QString &file : std::as_const(files)) {
        const long long called = monotonicNs();
        const bool played = platform::sndPlaySoundA(QFile::encodeName(file), platform::SND_SYNC);
        const long long returned = monotonicNs();
        std::printf("result=%s called-ns=%lld returned-ns=%lld elapsed-ms=%lld file=%s\n",
                    played ? "true" : "false", called, returned, (returned - called) / 1000000,
                    QFile::encodeName(file).constData());
        std::fflush(stdout);
        allPlayed = allPlayed && played;
    }
    platform::releaseSounds();
    platform::audio::close();
    return allPlayed ? 0 : 1;
}

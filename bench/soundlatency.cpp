// Times the game's sound-effect player from the call to the moment its first
// sample leaves the mixer for the audio device, inside the process: a
// post-mix hook on the audio thread stamps the first mixed buffer that holds
// a sample other than zero. The device buffer, in frames, is read from the
// same hook. Each file is played several times: the first play decodes it,
// the later ones must come from the cache.
//
//   soundlatency [--settle-ms N] [--plays N] FILE...
//
// Prints key=value lines; called-ns and mixed-ns are on the monotonic clock,
// so a recording of the sink can be set against them.

#include "platform/sound/AudioDevice.h"
#include "platform/sound/Sound.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QThread>

#include <SDL.h>
#include <SDL_mixer.h>
#include <atomic>
#include <cstdio>
#include <ctime>

namespace {

std::atomic<bool> armed{false};
std::atomic<long long> mixedNs{0};
std::atomic<int> bufferBytes{0};

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Runs on the audio thread after every mix, just before the buffer is handed on.
void SDLCALL postMix(void *, Uint8 *stream, int length)
{
    bufferBytes.store(length, std::memory_order_relaxed);
    if (!armed.load(std::memory_order_acquire))
        return;
    const auto *samples = reinterpret_cast<const Sint16 *>(stream);
    for (int i = 0; i < length / 2; ++i) {
        if (samples[i] != 0) {
            mixedNs.store(monotonicNs(), std::memory_order_relaxed);
            armed.store(false, std::memory_order_release);
            return;
        }
    }
}

// Leading frames of the file that are exact zeros: they delay the first
// non-zero sample without being latency.
int leadingSilentFrames(const QString &file)
{
    SDL_AudioSpec wavFormat{};
    Uint8 *pcm = nullptr;
    Uint32 bytes = 0;
    if (SDL_LoadWAV(QFile::encodeName(file).constData(), &wavFormat, &pcm, &bytes) == nullptr)
        return -1;
    const int frameBytes = SDL_AUDIO_BITSIZE(wavFormat.format) / 8 * wavFormat.channels;
    Uint32 first = 0;
    while (first < bytes && pcm[first] == (SDL_AUDIO_ISSIGNED(wavFormat.format) ? 0 : 0x80))
        ++first;
    SDL_FreeWAV(pcm);
    return frameBytes > 0 ? static_cast<int>(first) / frameBytes : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    int settleMs = 0;
    int plays = 10;
    while (args.size() >= 2 && args.first().startsWith(QLatin1String("--"))) {
        if (args.first() == QLatin1String("--settle-ms"))
            settleMs = args.at(1).toInt();
        else if (args.first() == QLatin1String("--plays"))
            plays = args.at(1).toInt();
        else
            break;
        args = args.mid(2);
    }
    if (args.isEmpty() || plays < 1) {
        std::fprintf(stderr, "usage: soundlatency [--settle-ms N] [--plays N] FILE...\n");
        return 2;
    }

    QElapsedTimer openTimer;
    openTimer.start();
    const bool opened = platform::audio::open();
    std::printf("device=%s open-ms=%.1f\n", opened ? "open" : "none",
                static_cast<double>(openTimer.nsecsElapsed()) / 1e6);
    if (!opened)
        return 1;
    Mix_SetPostMix(postMix, nullptr);
    QThread::msleep(static_cast<unsigned long>(settleMs));

    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    const int frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    const int bufferFrames = frameBytes > 0 ? bufferBytes.load() / frameBytes : 0;
    std::printf("rate=%d channels=%d buffer-frames=%d buffer-ms=%.1f\n", frequency, channels, bufferFrames,
                frequency > 0 ? 1000.0 * bufferFrames / frequency : 0.0);

    bool allPlayed = true;
    for (const QString &file : std::as_const(args)) {
        std::printf("file=%s leading-silent-frames=%d\n", QFile::encodeName(file).constData(),
                    leadingSilentFrames(file));
        for (int play = 1; play <= plays; ++play) {
            // A click comes at any moment of the device's cycle; a fixed walk
            // of pauses spreads the calls over it instead of locking to it.
            QThread::usleep(static_cast<unsigned long>((play * 7919) % 50000));
            const int decodesBefore = platform::soundDecodeCount();
            mixedNs.store(0);
            armed.store(true, std::memory_order_release);
            const long long called = monotonicNs();
            const bool played = platform::sndPlaySoundA(QFile::encodeName(file), platform::SND_SYNC);
            const long long returned = monotonicNs();
            armed.store(false);
            const long long mixed = mixedNs.load();
            std::printf("play=%d result=%s decoded=%d called-ns=%lld mixed-ns=%lld returned-ns=%lld", play,
                        played ? "true" : "false", platform::soundDecodeCount() - decodesBefore, called,
                        mixed, returned);
            if (mixed > 0)
                std::printf(" start-ms=%.2f", static_cast<double>(mixed - called) / 1e6);
            std::printf("\n");
            std::fflush(stdout);
            allPlayed = allPlayed && played && mixed > 0;
        }
    }
    std::printf("decodes=%d files=%d\n", platform::soundDecodeCount(), static_cast<int>(args.size()));
    Mix_SetPostMix(nullptr, nullptr);
    platform::releaseSounds();
    platform::audio::close();
    return allPlayed ? 0 : 1;
}

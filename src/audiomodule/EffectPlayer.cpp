#include "audiomodule/EffectPlayer.h"

#include "audiomodule/OutputDevice.h"

#include <QByteArray>
#include <QScopeGuard>
#include <QtEndian>

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace audiomodule::effects {

namespace {

// Limits far beyond any sound effect: a stray file must neither eat the
// memory nor hold the game for long.
constexpr qint64 kMaxFileBytes = qint64{32} << 20;
constexpr quint64 kMaxDurationMs = quint64{3} * 60 * 1000;
constexpr quint64 kMaxConversionBytes = quint64{256} << 20;
constexpr std::size_t kMaxCachedBytes = std::size_t{64} << 20;
// How long past its own length a sound may take before the device counts as
// stalled and the game moves on. A sound server may hold a freshly opened
// output for up to two seconds (a null sink does), which is not a stall.
constexpr Uint32 kStallMarginMs = 2500;
// Effects always play on this channel, kept from other users of the mixer,
// so that the end of a sound cannot be confused with anything else.
constexpr int kEffectChannel = 0;
constexpr int kBuffersAfterMixing = 2;

struct DeviceFormat
{
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;

    bool operator==(const DeviceFormat &) const = default;
    int frameBytes() const { return SDL_AUDIO_BITSIZE(format) / 8 * channels; }
};

// Tells one version of a file from another without reading it.
struct FileStamp
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    time_t modifiedSeconds = 0;
    long modifiedNanoseconds = 0;

    bool operator==(const FileStamp &) const = default;
};

FileStamp stampOf(const struct stat &info)
{
    return {info.st_dev, info.st_ino, info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
}

// The samples are the player's own (SDL_mixer only borrows them), so they come from the
// C library's allocator, whose sizes the fortified copy below can check against.
struct FreeSamples
{
    void operator()(Uint8 *samples) const { std::free(samples); }
};
using SampleBuffer = std::unique_ptr<Uint8, FreeSamples>;

// A file's samples, converted to the device's format once and played from
// memory as often as asked.
class DecodedSound
{
public:
    DecodedSound(SampleBuffer samples, Mix_Chunk *chunk, Uint32 durationMs)
        : m_samples(std::move(samples)), m_chunk(chunk), m_durationMs(durationMs)
    {}
    ~DecodedSound() { Mix_FreeChunk(m_chunk); }
    Q_DISABLE_COPY_MOVE(DecodedSound)

    Mix_Chunk *chunk() const { return m_chunk; }
    Uint32 durationMs() const { return m_durationMs; }
    std::size_t bytes() const { return m_chunk->alen; }

private:
    SampleBuffer m_samples;
    Mix_Chunk *m_chunk;
    Uint32 m_durationMs;
};

struct CachedSound
{
    FileStamp stamp;
    std::unique_ptr<DecodedSound> sound;
};

struct State
{
    std::map<QByteArray, CachedSound> cache;
    DeviceFormat cacheFormat;
    int decodeCount = 0;
};

State &state()
{
    static State current;
    return current;
}

SDL_sem *finishedSignal()
{
    static SDL_sem *const signal = SDL_CreateSemaphore(0);
    return signal;
}

// Runs on the audio thread.
void SDLCALL channelFinished(int channel)
{
    if (channel == kEffectChannel)
        SDL_SemPost(finishedSignal());
}

void drain(SDL_sem *signal)
{
    while (SDL_SemTryWait(signal) == 0) {
    }
}

DeviceFormat deviceFormat()
{
    DeviceFormat device;
    if (Mix_QuerySpec(&device.frequency, &device.format, &device.channels) == 0)
        return {};
    return device;
}

bool readWhole(int fd, qint64 size, QByteArray &contents)
{
    contents.resize(size);
    qint64 done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, contents.data() + done, static_cast<std::size_t>(size - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += got;
    }
    contents.truncate(done);
    return done > 0;
}

// Writers that stream leave placeholder sizes in the header, and a damaged
// file may claim anything; the WAV loader allocates whatever a chunk claims.
// A chunk that runs past the end of the file is cut to what the file holds.
void fitChunksToFile(QByteArray &wav)
{
    constexpr qsizetype kRiffHeaderBytes = 12;
    constexpr qsizetype kChunkHeaderBytes = 8;
    if (wav.size() < kRiffHeaderBytes || !wav.startsWith("RIFF"))
        return;
    qsizetype at = kRiffHeaderBytes;
    while (at + kChunkHeaderBytes <= wav.size()) {
        char *lengthField = wav.data() + at + 4;
        const quint32 length = qFromLittleEndian<quint32>(lengthField);
        const qsizetype available = wav.size() - at - kChunkHeaderBytes;
        if (length > available) {
            qToLittleEndian<quint32>(static_cast<quint32>(available), lengthField);
            return;
        }
        // Chunks are padded to an even length.
        at += kChunkHeaderBytes + length + (length & 1U);
    }
}

std::unique_ptr<DecodedSound> decode(const QByteArray &contents, const DeviceFormat &device)
{
    SDL_RWops *source = SDL_RWFromConstMem(contents.constData(), static_cast<int>(contents.size()));
    if (source == nullptr)
        return {};
    SDL_AudioSpec wavFormat{};
    Uint8 *pcm = nullptr;
    Uint32 pcmBytes = 0;
    // SDL's own WAV loader rather than SDL_mixer's, which would take any
    // music format renamed .wav as well.
    if (SDL_LoadWAV_RW(source, 1, &wavFormat, &pcm, &pcmBytes) == nullptr)
        return {};
    const auto freePcm = qScopeGuard([pcm] { SDL_FreeWAV(pcm); });

    const DeviceFormat file{wavFormat.freq, wavFormat.format, wavFormat.channels};
    if (file.frameBytes() <= 0 || file.frequency <= 0 || pcmBytes < static_cast<Uint32>(file.frameBytes()))
        return {};
    const quint64 frames = pcmBytes / static_cast<Uint32>(file.frameBytes());
    if (frames * 1000 / static_cast<quint64>(file.frequency) > kMaxDurationMs)
        return {};

    SDL_AudioCVT conversion{};
    if (SDL_BuildAudioCVT(&conversion, file.format, static_cast<Uint8>(file.channels), file.frequency,
                          device.format, static_cast<Uint8>(device.channels), device.frequency) < 0)
        return {};
    const quint64 capacity = quint64{pcmBytes} * static_cast<quint64>(std::max(conversion.len_mult, 1));
    if (capacity > kMaxConversionBytes)
        return {};
    SampleBuffer samples(static_cast<Uint8 *>(std::malloc(capacity)));
    if (!samples)
        return {};
    std::memcpy(samples.get(), pcm, pcmBytes);
    Uint32 length = pcmBytes;
    if (conversion.needed != 0) {
        conversion.buf = samples.get();
        conversion.len = static_cast<int>(pcmBytes);
        if (SDL_ConvertAudio(&conversion) != 0)
            return {};
        length = static_cast<Uint32>(conversion.len_cvt);
    }
    const auto frameBytes = static_cast<Uint32>(device.frameBytes());
    length -= length % frameBytes;
    if (length == 0)
        return {};
    Mix_Chunk *chunk = Mix_QuickLoad_RAW(samples.get(), length);
    if (chunk == nullptr)
        return {};
    const auto durationMs =
        static_cast<Uint32>(quint64{length / frameBytes} * 1000 / static_cast<quint64>(device.frequency) + 1);
    return std::make_unique<DecodedSound>(std::move(samples), chunk, durationMs);
}

// The decoded sound of the file at path, decoding it only when this version
// of the file has not been decoded before.
const DecodedSound *soundFor(const QByteArray &path, const DeviceFormat &device)
{
    State &current = state();
    if (!(current.cacheFormat == device)) {
        current.cache.clear();
        current.cacheFormat = device;
    }
    // Looking before opening keeps FIFOs and devices from being opened at all;
    // opening without blocking covers one swapped in between.
    struct stat info
    {
    };
    if (::stat(path.constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return nullptr;
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0 ||
        info.st_size > kMaxFileBytes)
        return nullptr;

    const FileStamp stamp = stampOf(info);
    const auto found = current.cache.find(path);
    if (found != current.cache.end()) {
        if (found->second.stamp == stamp)
            return found->second.sound.get();
        current.cache.erase(found);
    }

    QByteArray contents;
    if (!readWhole(fd, info.st_size, contents))
        return nullptr;
    fitChunksToFile(contents);
    std::unique_ptr<DecodedSound> sound = decode(contents, device);
    if (!sound)
        return nullptr;
    ++current.decodeCount;

    std::size_t cachedBytes = sound->bytes();
    for (const auto &[cachedPath, cached] : current.cache)
        cachedBytes += cached.sound->bytes();
    if (cachedBytes > kMaxCachedBytes)
        current.cache.clear();
    CachedSound &entry = current.cache[path];
    entry = CachedSound{stamp, std::move(sound)};
    return entry.sound.get();
}

bool playToEnd(const DecodedSound &sound, const DeviceFormat &device)
{
    SDL_sem *finished = finishedSignal();
    if (finished == nullptr)
        return false;
    Mix_ChannelFinished(channelFinished);
    Mix_ReserveChannels(kEffectChannel + 1);
    Mix_HaltChannel(kEffectChannel);
    drain(finished);
    if (Mix_PlayChannel(kEffectChannel, sound.chunk(), 0) < 0)
        return false;
    if (SDL_SemWaitTimeout(finished, sound.durationMs() + kStallMarginMs) != 0) {
        Mix_HaltChannel(kEffectChannel);
        drain(finished);
        return false;
    }
    // The mixer reports the end once it has mixed the last samples; they
    // still pass the device's buffer and the one queued behind it.
    SDL_Delay(
        static_cast<Uint32>(kBuffersAfterMixing * output::bufferFrames() * 1000 / device.frequency + 1));
    return true;
}

} // namespace

bool playWav(const char *path)
{
    if (!output::open())
        return false;
    const DeviceFormat device = deviceFormat();
    if (device.frameBytes() <= 0 || device.frequency <= 0)
        return false;
    const DecodedSound *sound = soundFor(QByteArray(path), device);
    return sound != nullptr && playToEnd(*sound, device);
}

void releaseSounds()
{
    state().cache.clear();
}

int soundDecodeCount()
{
    return state().decodeCount;
}

} // namespace audiomodule::effects

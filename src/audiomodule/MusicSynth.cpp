#include "audiomodule/MusicSynth.h"

#include "audiomodule/OutputDevice.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <dirent.h>
#include <fluidsynth.h>
#include <mutex>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace audiomodule::synth {

using platform::sequencer::Result;

namespace {

// Frames rendered at a time inside one device buffer; the end of a piece is looked for after each.
constexpr int kChunkFrames = 256;
// Voices sounding at once; a note of a stereo instrument takes two.
constexpr int kPolyphony = 128;

struct Engine
{
    // Everything the audio callback reads is guarded by this. SDL_LockAudio would not do: it
    // locks the legacy device, not the one SDL_mixer opens.
    std::mutex mutex;
    fluid_settings_t *settings = nullptr;
    fluid_synth_t *synth = nullptr;
    fluid_player_t *player = nullptr;
    bool playing = false;
    QObject *target = nullptr;
    std::unique_ptr<QEvent> finished;
    std::unique_ptr<QEvent> failed;
    int channels = 2;
    SDL_AudioFormat format = AUDIO_S16SYS;
    float scratch[2 * kChunkFrames] = {};

    // Main thread only.
    std::string soundFontFolder = "/usr/share/sounds/sf2";
    QMetaObject::Connection targetGone;
};

Engine &engine()
{
    // Never destroyed: the audio thread may still call in while the process exits.
    static Engine *instance = new Engine;
    return *instance;
}

void writeFrames(const Engine &e, const float *stereo, int frames, Uint8 *out)
{
    for (std::ptrdiff_t i = 0; i < frames; ++i) {
        const float left = stereo[2 * i];
        const float right = stereo[2 * i + 1];
        for (int c = 0; c < e.channels; ++c) {
            float value = 0.0F;
            if (e.channels == 1)
                value = (left + right) / 2;
            else if (c < 2)
                value = c == 0 ? left : right;
            if (e.format == AUDIO_F32SYS) {
                reinterpret_cast<float *>(out)[i * e.channels + c] = value;
            } else {
                const float clipped = std::clamp(value, -1.0F, 1.0F);
                reinterpret_cast<Sint16 *>(out)[i * e.channels + c] = static_cast<Sint16>(clipped * 32767);
            }
        }
    }
}

// Audio thread, with the mutex held: posts the notice once the player's tick has reached the
// last tick of the piece.
void checkForEnd(Engine &e)
{
    if (!e.playing)
        return;
    const int total = fluid_player_get_total_ticks(e.player);
    const bool reachedEnd = total > 0 && fluid_player_get_current_tick(e.player) >= total;
    const bool stopped = fluid_player_get_status(e.player) == FLUID_PLAYER_DONE;
    if (!reachedEnd && !stopped)
        return;
    e.playing = false;
    // A player that stopped without ticks never got its piece loaded.
    std::unique_ptr<QEvent> notice = std::move(reachedEnd || total > 0 ? e.finished : e.failed);
    e.finished.reset();
    e.failed.reset();
    if (e.target && notice)
        QCoreApplication::postEvent(e.target, notice.release());
}

void SDLCALL renderMusic(void *, Uint8 *stream, int length)
{
    Engine &e = engine();
    std::lock_guard lock(e.mutex);
    if (!e.player)
        return; // SDL_mixer hands over a silent buffer
    const int bytesPerFrame = e.channels * (SDL_AUDIO_BITSIZE(e.format) / 8);
    int frames = length / bytesPerFrame;
    while (frames > 0) {
        const int count = std::min(frames, kChunkFrames);
        fluid_synth_write_float(e.synth, count, e.scratch, 0, 2, e.scratch, 1, 2);
        writeFrames(e, e.scratch, count, stream);
        stream += std::ptrdiff_t{count} * bytesPerFrame;
        frames -= count;
        checkForEnd(e);
    }
}

bool isPlainFile(const std::string &path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string findSoundFont(const std::string &folder)
{
    std::string preferred = folder + "/default-GM.sf2";
    if (isPlainFile(preferred))
        return preferred;
    std::vector<std::string> candidates;
    if (DIR *dir = ::opendir(folder.c_str())) {
        while (const dirent *entry = ::readdir(dir)) {
            const std::string_view name = entry->d_name;
            if (!name.ends_with(".sf2") || name.size() == 4)
                continue;
            std::string path = folder;
            path += '/';
            path += name;
            if (isPlainFile(path))
                candidates.push_back(std::move(path));
        }
        ::closedir(dir);
    }
    std::sort(candidates.begin(), candidates.end());
    return candidates.empty() ? std::string() : candidates.front();
}

void silenceLibraryLog()
{
    for (const int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(level, nullptr, nullptr);
}

bool createSynth(Engine &e);

// An output opened again after its server went away goes on with the piece where it was.
void afterOutputOpened()
{
    Engine &e = engine();
    if (e.synth && createSynth(e))
        Mix_HookMusic(renderMusic, nullptr);
}

// The synthesizer is made once, for the rate the output was first opened with.
bool createSynth(Engine &e)
{
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0 || channels < 1 ||
        (format != AUDIO_S16SYS && format != AUDIO_F32SYS))
        return false;
    if (e.synth) {
        // The output may have been closed in silence and opened again since.
        std::lock_guard lock(e.mutex);
        e.format = format;
        e.channels = channels;
        return true;
    }
    silenceLibraryLog();
    e.settings = new_fluid_settings();
    if (!e.settings)
        return false;
    fluid_settings_setnum(e.settings, "synth.sample-rate", rate);
    // Only the instruments a piece plays are read from the soundfont, and
    // half the default voices: music then costs about 11 MB instead of 18.
    fluid_settings_setint(e.settings, "synth.dynamic-sample-loading", 1);
    fluid_settings_setint(e.settings, "synth.polyphony", kPolyphony);
    e.synth = new_fluid_synth(e.settings);
    if (!e.synth) {
        delete_fluid_settings(e.settings);
        e.settings = nullptr;
        return false;
    }
    std::lock_guard lock(e.mutex);
    e.format = format;
    e.channels = channels;
    output::setOnOpened(afterOutputOpened);
    return true;
}

// With the mutex held.
void dropNotices(Engine &e)
{
    e.finished.reset();
    e.failed.reset();
    e.target = nullptr;
}

// With the mutex held. True when a notice was still to come.
bool removePlayer(Engine &e)
{
    const bool pending = e.playing && e.target && e.finished;
    if (e.player) {
        fluid_player_stop(e.player);
        delete_fluid_player(e.player);
        e.player = nullptr;
        // The player would only have released its notes on its next tick, which never comes.
        fluid_synth_system_reset(e.synth);
    }
    e.playing = false;
    dropNotices(e);
    return pending;
}

} // namespace

Result prepare()
{
    Engine &e = engine();
    if (!output::openForMusic() || !createSynth(e))
        return Result::NoSoundDevice;
    if (fluid_synth_sfcount(e.synth) == 0 && findSoundFont(e.soundFontFolder).empty())
        return Result::NoSoundFont;
    // Set every time, as the device may have been closed and opened again since.
    Mix_HookMusic(renderMusic, nullptr);
    return Result::Ok;
}

Result start(const std::uint8_t *piece, std::size_t size, QObject *target, std::unique_ptr<QEvent> finished,
             std::unique_ptr<QEvent> failed)
{
    const Result ready = prepare();
    Engine &e = engine();
    // With its output away (its server restarting) a piece is still taken, by the synthesizer
    // made for the first output, and sounds once an output is back: a piece that reached its
    // end meanwhile loops on. Before any output there is no synthesizer, and nothing plays.
    if (ready != Result::Ok && !(ready == Result::NoSoundDevice && e.synth))
        return ready;
    if (fluid_synth_sfcount(e.synth) == 0) {
        // Nothing renders before the first piece, so the load needs no lock and stalls no sound.
        const std::string soundFont = findSoundFont(e.soundFontFolder);
        if (soundFont.empty() || fluid_synth_sfload(e.synth, soundFont.c_str(), 1) == FLUID_FAILED)
            return Result::NoSoundFont;
    }
    QObject::disconnect(e.targetGone);
    std::lock_guard lock(e.mutex);
    removePlayer(e);
    e.player = new_fluid_player(e.synth);
    if (!e.player)
        return Result::Failed;
    if (fluid_player_add_mem(e.player, piece, size) != FLUID_OK || fluid_player_play(e.player) != FLUID_OK) {
        delete_fluid_player(e.player);
        e.player = nullptr;
        return Result::Failed;
    }
    e.playing = true;
    e.target = target;
    e.finished = std::move(finished);
    e.failed = std::move(failed);
    if (target) {
        // A window that goes away gets no more notices.
        e.targetGone = QObject::connect(target, &QObject::destroyed, [] {
            Engine &e = engine();
            std::lock_guard lock(e.mutex);
            dropNotices(e);
        });
    }
    return Result::Ok;
}

bool stop()
{
    Engine &e = engine();
    QObject::disconnect(e.targetGone);
    std::lock_guard lock(e.mutex);
    return removePlayer(e);
}

bool isPlaying()
{
    Engine &e = engine();
    std::lock_guard lock(e.mutex);
    return e.playing;
}

int loadedSoundFonts()
{
    Engine &e = engine();
    return e.synth ? fluid_synth_sfcount(e.synth) : 0;
}

void setSoundFontFolder(const char *folder)
{
    engine().soundFontFolder = folder;
}

void render(std::uint8_t *stream, int length)
{
    renderMusic(nullptr, stream, length);
}

} // namespace audiomodule::synth

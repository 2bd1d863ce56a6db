/*
 * Passes sequencer requests to the function table of the audio module and turns its integer
 * answers into Result. prepare() and start() get the table through synth(), while the other calls
 * use audio::loadedModule() and fall back to false or 0 when it gives null.
 */
#include "platform/sound/Sequencer.h"

#include "platform/sound/AudioDevice.h"
#include "platform/sound/AudioModule.h"

#include <QEvent>

namespace platform::sequencer {

namespace {

std::string &soundFontFolder()
{
    static std::string folder = "/usr/share/sounds/sf2";
    return folder;
}

// The module is loaded, and told the soundfont folder, only when music is first asked for.
const audio::ModuleApi *synth()
{
    // The lambda runs once and its answer is kept, a null one included: after a failed first
    // attempt, prepare() and start() give NoSoundDevice for the rest of the run.
    static const audio::ModuleApi *const api = [] {
        const audio::ModuleApi *found = audio::module();
        if (found != nullptr)
            found->setSoundFontFolder(soundFontFolder().c_str());
        return found;
    }();
    return api;
}

} // namespace

Result prepare()
{
    const audio::ModuleApi *api = synth();
    if (api == nullptr || !audio::open())
        return Result::NoSoundDevice;
    // The cast needs the module's numbers to follow the order of Result, so 2 means NoSoundFont.
    return static_cast<Result>(api->sequencerPrepare());
}

Result start(const std::vector<std::uint8_t> &piece, QObject *target, std::unique_ptr<QEvent> finished,
             std::unique_ptr<QEvent> failed)
{
    const audio::ModuleApi *api = synth();
    if (api == nullptr)
        return Result::NoSoundDevice;
    // A failed open does not end the call, since the module may still take the piece.
    const bool outputOpen = audio::open();
    const auto result =
        static_cast<Result>(api->sequencerStart(piece.data(), piece.size(), target, finished, failed));
    // The module took the piece without an output: it waits for one to come back.
    if (result == Result::Ok && !outputOpen)
        audio::awaitOutput();
    return result;
}

bool stop()
{
    const audio::ModuleApi *api = audio::loadedModule();
    if (api == nullptr)
        return false;
    audio::noteSound();
    return api->sequencerStop();
}

bool isPlaying()
{
    const audio::ModuleApi *api = audio::loadedModule();
    return api != nullptr && api->sequencerIsPlaying();
}

int loadedSoundFonts()
{
    const audio::ModuleApi *api = audio::loadedModule();
    return api != nullptr ? api->loadedSoundFonts() : 0;
}

void setSoundFontFolder(const std::string &folder)
{
    // Stored for a later synth(); a module already loaded is told directly, because the lambda in
    // synth() does not run twice.
    soundFontFolder() = folder;
    if (const audio::ModuleApi *api = audio::loadedModule())
        api->setSoundFontFolder(folder.c_str());
}

} // namespace platform::sequencer

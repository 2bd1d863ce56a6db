/*
 * Carries out command strings against a single open device, held in a function-local static. A
 * string enters through mciSendStringA(), goes to the hook if one is set and otherwise to
 * runMciCommand(), which parses it and calls open(), play() or close(). Open reads and checks the
 * whole piece into memory, play hands it to the sequencer together with the notices to post, and
 * close drops it. Play and close need a device opened under exactly the same name.
 */
#include "platform/sound/Mci.h"

#include "platform/sound/MidiFile.h"
#include "platform/sound/Sequencer.h"
#include "platform/system/ShortPath.h"

#include <QPointer>
#include <QWidget>

#include <optional>

namespace platform {

namespace {

// The sequencer plays one piece, so one device is open at a time.
struct Device
{
    std::string name;
    std::uint32_t id = 0;
    std::vector<std::uint8_t> piece;
    // The window of the latest play that asked for a notice. QPointer turns null when the widget
    // is destroyed, so nothing is posted to a dead window.
    QPointer<QWidget> notifyWindow;
};

std::optional<Device> &openDevice()
{
    static std::optional<Device> device;
    return device;
}

MciSendStringHook &hook()
{
    static MciSendStringHook current;
    return current;
}

std::uint32_t code(MciError error)
{
    return static_cast<std::uint32_t>(error);
}

MciError fromSequencer(sequencer::Result result)
{
    switch (result) {
    case sequencer::Result::Ok:
        return MciError::None;
    case sequencer::Result::NoSoundDevice:
        return MciError::NoSoundDevice;
    case sequencer::Result::NoSoundFont:
        return MciError::NoSoundFont;
    case sequencer::Result::Failed:
        break;
    }
    return MciError::PlaybackFailed;
}

// Stops the device's piece; a notice still to come is replaced by one saying why it never will.
void cutShort(Device &device, std::uintptr_t why)
{
    // stop() stands left of && so that it runs even when no window is waiting; its result decides
    // whether a notice is still owed.
    if (sequencer::stop() && device.notifyWindow)
        postWindowMessage(device.notifyWindow, MM_MCINOTIFY, why, device.id);
    device.notifyWindow = nullptr;
}

MciError open(const MciCommand &command)
{
    auto &device = openDevice();
    // With "a.mid" open, opening "a.mid" again gives DeviceAlreadyOpen, and "b.mid" gives
    // SequencerBusy.
    if (device)
        return device->name == command.device ? MciError::DeviceAlreadyOpen : MciError::SequencerBusy;
    const std::string file = resolveShortPath(command.device);
    if (file.empty())
        return MciError::FileNotFound;
    std::vector<std::uint8_t> piece;
    switch (readMidiFile(file, piece)) {
    case MidiFileResult::Ok:
        break;
    case MidiFileResult::Missing:
        return MciError::FileNotFound;
    case MidiFileResult::Unreadable:
        return MciError::FileUnreadable;
    case MidiFileResult::NotMidi:
        return MciError::NotMidiFile;
    }
    if (const MciError error = fromSequencer(sequencer::prepare()); error != MciError::None)
        return error;
    // The device is stored only after the file and the sequencer are ready, so a failed open
    // leaves none behind. Each successful open takes a new id, which tells its notices from those
    // of an earlier device.
    static std::uint32_t lastId = 0;
    device = Device{command.device, ++lastId, std::move(piece), nullptr};
    return MciError::None;
}

MciError play(const MciCommand &command, HWND callback)
{
    auto &device = openDevice();
    if (!device || device->name != command.device)
        return MciError::DeviceNotOpen;
    // This comes before the new window is recorded, so that the superseded notice goes to the
    // window of the earlier play.
    cutShort(*device, MCI_NOTIFY_SUPERSEDED);
    std::unique_ptr<QEvent> finished;
    std::unique_ptr<QEvent> failed;
    QWidget *target = nullptr;
    if (command.notify && callback) {
        // Both outcomes are built in advance, and their ownership passes to sequencer::start().
        finished = std::make_unique<WindowMessageEvent>(MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, device->id);
        failed = std::make_unique<WindowMessageEvent>(MM_MCINOTIFY, MCI_NOTIFY_FAILURE, device->id);
        target = callback;
        device->notifyWindow = callback;
    }
    const MciError error =
        fromSequencer(sequencer::start(device->piece, target, std::move(finished), std::move(failed)));
    if (error != MciError::None)
        device->notifyWindow = nullptr;
    return error;
}

MciError close(const MciCommand &command)
{
    auto &device = openDevice();
    if (!device || device->name != command.device)
        return MciError::DeviceNotOpen;
    // This has to come before reset(), because the notice takes its window and id from the device.
    cutShort(*device, MCI_NOTIFY_ABORTED);
    device.reset();
    return MciError::None;
}

} // namespace

std::uint32_t runMciCommand(const char *command, char *returnText, std::uint32_t returnLength, HWND callback)
{
    // Done before anything can fail, so a buffer with room holds an empty text on errors too.
    if (returnText && returnLength > 0)
        returnText[0] = '\0';
    if (!command)
        return code(MciError::UnknownCommand);
    const MciParseResult parsed = parseMciCommand(command);
    if (parsed.error != MciError::None)
        return code(parsed.error);
    switch (parsed.command.verb) {
    case MciCommand::Verb::Open:
        return code(open(parsed.command));
    case MciCommand::Verb::Play:
        return code(play(parsed.command, callback));
    case MciCommand::Verb::Close:
        return code(close(parsed.command));
    }
    return code(MciError::UnknownCommand);
}

std::uint32_t mciSendStringA(const char *command, char *returnText, std::uint32_t returnLength, HWND callback)
{
    if (hook())
        return hook()(command, returnText, returnLength, callback);
    return runMciCommand(command, returnText, returnLength, callback);
}

void setMciSendStringHook(MciSendStringHook newHook)
{
    hook() = std::move(newHook);
}

} // namespace platform

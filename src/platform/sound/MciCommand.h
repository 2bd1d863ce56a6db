#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Results of an MCI command string; 0 is success.
enum class MciError : std::uint32_t {
    None = 0,
    UnknownCommand = 1,
    MissingDeviceName = 2,
    UnrecognizedKeyword = 3,
    MissingParameter = 4,
    BadPosition = 5,
    UnsupportedDeviceType = 6,
    DeviceNotOpen = 7,
    DeviceAlreadyOpen = 8,
    SequencerBusy = 9,
    FileNotFound = 10,
    FileUnreadable = 11,
    NotMidiFile = 12,
    NoSoundDevice = 13,
    NoSoundFont = 14,
    PlaybackFailed = 15,
};

// One parsed command: "open <name> type sequencer", "play <name> [from 0] [notify]" (the
// keywords in any order) or "close <name>". Words are separated by blanks; the verb and the
// keywords are matched without regard to case, the device name exactly.
struct MciCommand
{
    enum class Verb { Open, Play, Close };

    Verb verb = Verb::Open;
    std::string device;
    bool notify = false;
};

struct MciParseResult
{
    MciError error = MciError::None;
    MciCommand command;
};

MciParseResult parseMciCommand(std::string_view text);

} // namespace platform

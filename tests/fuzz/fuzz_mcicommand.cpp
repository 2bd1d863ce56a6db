// The MCI command-string interpreter's parser over any text.
#include "FuzzCheck.h"
#include "platform/sound/MciCommand.h"

#include <cstdint>
#include <string>
#include <string_view>

using platform::MciCommand;
using platform::MciError;
using platform::MciParseResult;

namespace {

bool same(const MciParseResult &a, const MciParseResult &b)
{
    return a.error == b.error && a.command.verb == b.command.verb && a.command.device == b.command.device &&
           a.command.notify == b.command.notify;
}

// The command written the one way the game writes it.
std::string canonical(const MciCommand &command)
{
    switch (command.verb) {
    case MciCommand::Verb::Open:
        return "open " + command.device + " type sequencer";
    case MciCommand::Verb::Play:
        return "play " + command.device + (command.notify ? " from 0 notify" : " from 0");
    case MciCommand::Verb::Close:
        return "close " + command.device;
    }
    return {};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const MciParseResult parsed = platform::parseMciCommand(text);

    if (parsed.error != MciError::None) {
        // A refused command carries nothing a caller could act on.
        FUZZ_CHECK(parsed.command.device.empty());
        FUZZ_CHECK(!parsed.command.notify);
    } else {
        const std::string &device = parsed.command.device;
        FUZZ_CHECK(!device.empty());
        FUZZ_CHECK(device.find_first_of(" \t") == std::string::npos);
        // The device name is one word of the text, taken exactly.
        FUZZ_CHECK(text.find(device) != std::string_view::npos);
        FUZZ_CHECK(parsed.command.verb == MciCommand::Verb::Play || !parsed.command.notify);
        FUZZ_CHECK(same(platform::parseMciCommand(canonical(parsed.command)), parsed));
    }

    // Blanks only separate words: more of them, or tabs instead, change nothing.
    std::string spaced = "\t ";
    for (const char c : text)
        spaced += c == ' ' ? std::string(" \t ") : std::string(1, c);
    spaced += " \t";
    FUZZ_CHECK(same(platform::parseMciCommand(spaced), parsed));
    return 0;
}

#include "platform/sound/RiffMidi.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// A chunk's tag and its little-endian size.
constexpr std::size_t kChunkHeaderBytes = 8;
// "RIFF", the size, "RMID".
constexpr std::size_t kFileHeaderBytes = 12;

bool tagAt(std::span<const std::uint8_t> bytes, std::size_t at, const char *tag)
{
    return bytes.size() - at >= 4 && std::memcmp(bytes.data() + at, tag, 4) == 0;
}

std::uint32_t littleEndian32At(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 | std::uint32_t{bytes[at + 2]} << 16 |
           std::uint32_t{bytes[at + 3]} << 24;
}

} // namespace

std::optional<std::span<const std::uint8_t>> riffMidiData(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < kFileHeaderBytes || !tagAt(bytes, 0, "RIFF") || !tagAt(bytes, 8, "RMID"))
        return std::nullopt;
    // The size after "RIFF" is not relied on: writers leave it at zero or count the header in.
    // The chunks are walked to the end of the file instead, each as long as it says, padded to an
    // even length; a LIST chunk is passed over whole, with whatever it nests.
    std::uint64_t at = kFileHeaderBytes;
    while (bytes.size() - at >= kChunkHeaderBytes) {
        const std::uint64_t length = littleEndian32At(bytes, static_cast<std::size_t>(at) + 4);
        const std::uint64_t body = at + kChunkHeaderBytes;
        if (tagAt(bytes, static_cast<std::size_t>(at), "data")) {
            const std::uint64_t held = std::min<std::uint64_t>(length, bytes.size() - body);
            return bytes.subspan(static_cast<std::size_t>(body), static_cast<std::size_t>(held));
        }
        at = body + length + (length & 1);
        if (at > bytes.size())
            break;
    }
    return std::span<const std::uint8_t>{};
}

} // namespace platform

// The MIDI file checker over any bytes.
#include "FuzzCheck.h"
#include "platform/sound/MidiFile.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {
// "MThd", its length, format, track count, time base, then "MTrk" and a length.
constexpr std::size_t kHeadersBytes = 14 + 8;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    if (!platform::isPlayableMidi(bytes))
        return 0;

    FUZZ_CHECK(size >= kHeadersBytes);
    FUZZ_CHECK(std::memcmp(data, "MThd", 4) == 0);
    FUZZ_CHECK(std::memcmp(data + 14, "MTrk", 4) == 0);
    const unsigned tracks = data[10] << 8 | data[11];
    FUZZ_CHECK(tracks >= 1 && tracks <= 128);
    FUZZ_CHECK((data[12] & 0x80) == 0 && (data[12] | data[13]) != 0);

    // What follows the last track is never read.
    std::vector<std::uint8_t> longer(bytes.begin(), bytes.end());
    longer.insert(longer.end(), {0x4d, 0x54, 0x72, 0x6b, 0xff, 0xff, 0xff, 0xff, 0x00});
    FUZZ_CHECK(platform::isPlayableMidi(longer));

    // A file cut inside its headers is never taken.
    for (std::size_t cut = 0; cut < kHeadersBytes; ++cut)
        FUZZ_CHECK(!platform::isPlayableMidi(bytes.first(cut)));
    // Nor one cut by a byte inside the first track, unless that track is empty.
    const std::size_t firstTrackLength =
        std::size_t{data[18]} << 24 | std::size_t{data[19]} << 16 | std::size_t{data[20]} << 8 | data[21];
    if (firstTrackLength > 0)
        FUZZ_CHECK(!platform::isPlayableMidi(bytes.first(kHeadersBytes + firstTrackLength - 1)));
    return 0;
}

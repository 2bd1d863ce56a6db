// The MIDI file checker over any bytes, plain and in the RIFF form.
#include "FuzzCheck.h"
#include "platform/sound/MidiFile.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {
// "MThd", its length, format, track count, time base, then "MTrk" and a length.
constexpr std::size_t kHeadersBytes = 14 + 8;

void appendChunk(std::vector<std::uint8_t> &out, const char *tag, std::span<const std::uint8_t> body)
{
    out.insert(out.end(), tag, tag + 4);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(body.size() >> shift));
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() % 2)
        out.push_back(0);
}

// bytes as the "data" chunk of a RIFF MIDI file, after a LIST/INFO chunk of odd length.
std::vector<std::uint8_t> riffMidi(std::span<const std::uint8_t> bytes)
{
    static const std::uint8_t kInfo[] = {'I', 'N', 'F', 'O', 'I', 'N', 'A', 'M',
                                         3,   0,   0,   0,   'a', 'b', 'c', 0};
    std::vector<std::uint8_t> body{'R', 'M', 'I', 'D'};
    appendChunk(body, "LIST", kInfo);
    appendChunk(body, "data", bytes);
    std::vector<std::uint8_t> file;
    appendChunk(file, "RIFF", body);
    return file;
}

bool sameBytes(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size()) == 0);
}

void checkWhatTheSynthesizerIsGiven(std::span<const std::uint8_t> bytes)
{
    // A playable piece, lying inside the file: never other bytes than those judged.
    const std::span<const std::uint8_t> piece = platform::playableMidi(bytes);
    if (!piece.empty()) {
        FUZZ_CHECK(piece.data() >= bytes.data() &&
                   piece.data() + piece.size() <= bytes.data() + bytes.size());
        FUZZ_CHECK(platform::isPlayableMidi(piece));
    }
    if (platform::isPlayableMidi(bytes))
        FUZZ_CHECK(sameBytes(piece, bytes));

    // Wrapped as a RIFF MIDI file, the bytes are judged as they are plain, and given as they are.
    const bool plays = platform::isPlayableMidi(bytes);
    const std::vector<std::uint8_t> wrapped = riffMidi(bytes);
    const std::span<const std::uint8_t> inner = platform::playableMidi(wrapped);
    FUZZ_CHECK(inner.empty() != plays);
    if (plays)
        FUZZ_CHECK(sameBytes(inner, bytes));
    // Cut inside the data chunk, as the same bytes cut.
    const std::size_t header = wrapped.size() - bytes.size() - bytes.size() % 2;
    const std::size_t cut = bytes.size() / 2;
    FUZZ_CHECK(platform::playableMidi(std::span(wrapped).first(header + cut)).empty() !=
               platform::isPlayableMidi(bytes.first(cut)));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    checkWhatTheSynthesizerIsGiven(bytes);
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

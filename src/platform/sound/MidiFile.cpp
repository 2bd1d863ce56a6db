/*
 * Reads a MIDI file into memory and accepts it only if its whole structure fits what the
 * synthesizer can play. readMidiFile() loads the bytes and passes them to playableMidi(), which
 * looks inside a RIFF wrapper if there is one and has isPlayableMidi() check the header and each
 * track. Tracks are walked event by event by scanTrack(), which also reports their length and
 * whether a note sounds. Both levels read through Reader, so bounds are checked in one place.
 */
#include "platform/sound/MidiFile.h"

#include "platform/sound/RiffMidi.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The synthesizer keeps at most this many tracks.
constexpr std::uint32_t kMaxTracks = 128;
// Tick positions beyond this overflow the synthesizer's counters.
constexpr std::uint64_t kMaxTicks = std::uint64_t{1} << 30;
// Far larger than any piece of music; keeps a huge file from being read whole.
constexpr off_t kMaxFileSize = off_t{8} * 1024 * 1024;

// A forward cursor over bytes it does not own, which must outlive it. m_pos stays within the span
// because the reads check what is left first; take() alone relies on its caller for that.
class Reader
{
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    bool atEnd() const { return m_pos >= m_bytes.size(); }
    std::size_t left() const { return m_bytes.size() - m_pos; }

    bool byte(std::uint32_t &value)
    {
        if (atEnd())
            return false;
        value = m_bytes[m_pos++];
        return true;
    }

    bool peek(std::uint32_t &value) const
    {
        if (atEnd())
            return false;
        value = m_bytes[m_pos];
        return true;
    }

    bool bigEndian(int size, std::uint32_t &value)
    {
        // Each byte shifts the earlier ones up by eight bits: 01 E0 gives 1 * 256 + 224 = 480.
        // After a failure the value is partial and the bytes read stay consumed.
        value = 0;
        for (int i = 0; i < size; ++i) {
            std::uint32_t b = 0;
            if (!byte(b))
                return false;
            value = value << 8 | b;
        }
        return true;
    }

    // A variable-length quantity of at most four bytes, as the synthesizer reads it.
    bool variableLength(std::uint32_t &value)
    {
        // Each byte adds seven bits, and a clear top bit marks the last: 81 48 gives 1 * 128 + 72
        // = 200. A fourth byte with its top bit still set is a failure.
        value = 0;
        for (int i = 0; i < 4; ++i) {
            std::uint32_t b = 0;
            if (!byte(b))
                return false;
            value = value << 7 | (b & 0x7f);
            if (!(b & 0x80))
                return true;
        }
        return false;
    }

    bool skip(std::uint32_t count)
    {
        // Compared with what is left, not added to m_pos first, so a huge count cannot wrap
        // around.
        if (count > left())
            return false;
        m_pos += count;
        return true;
    }

    // Moves past the four characters only when they match.
    bool tag(const char *expected)
    {
        if (left() < 4 || std::memcmp(m_bytes.data() + m_pos, expected, 4) != 0)
            return false;
        m_pos += 4;
        return true;
    }

    // The caller must have checked count against left(), since subspan() with a larger count is
    // undefined.
    std::span<const std::uint8_t> take(std::uint32_t count)
    {
        const auto part = m_bytes.subspan(m_pos, count);
        m_pos += count;
        return part;
    }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
};

struct TrackScan
{
    // The sum of the delta times, which is the position of the last event read.
    std::uint64_t ticks = 0;
    bool hasNote = false;
};

bool metaEventFits(std::uint32_t type, std::span<const std::uint8_t> data)
{
    switch (type) {
    case 0x2f: // end of track
        return data.empty();
    case 0x51: // tempo, microseconds per quarter note
        // A tempo of zero microseconds is refused along with a wrong size.
        return data.size() == 3 && (data[0] | data[1] | data[2]) != 0;
    case 0x54: // SMPTE offset
        return data.size() == 5;
    case 0x58: // time signature
        return data.size() == 4;
    case 0x59: // key signature
        return data.size() == 2;
    default:
        return true;
    }
}

// Returns false at the first event that does not fit. A chunk may end after a complete event
// without an end-of-track event, and bytes behind an end-of-track event are not looked at.
bool scanTrack(std::span<const std::uint8_t> chunk, TrackScan &scan)
{
    Reader in(chunk);
    std::uint32_t running = 0;
    while (!in.atEnd()) {
        std::uint32_t delta = 0;
        if (!in.variableLength(delta))
            return false;
        scan.ticks += delta;
        // Tested after each addition: one delta is below 2^28, so the 64-bit sum is caught long
        // before it could wrap.
        if (scan.ticks > kMaxTicks)
            return false;
        std::uint32_t status = 0;
        // Only peeked, because under running status this byte is already data: after 90 3C 40, the
        // bytes 00 3E 40 are a delta of 0 and a second note-on.
        if (!in.peek(status))
            return false;
        if (status & 0x80)
            in.skip(1);
        else if (running)
            status = running;
        else
            return false;
        if (status == 0xff) {
            std::uint32_t type = 0;
            std::uint32_t length = 0;
            if (!in.byte(type) || !in.variableLength(length) || length > in.left())
                return false;
            if (!metaEventFits(type, in.take(length)))
                return false;
            if (type == 0x2f)
                return true;
            // The synthesizer would read a data byte after a meta event as another meta event.
            running = 0;
        } else if (status == 0xf0) {
            std::uint32_t length = 0;
            if (!in.variableLength(length) || !in.skip(length))
                return false;
            running = 0;
        } else if (status > 0xf0) {
            // Statuses F1 to FE make the whole piece unplayable.
            return false;
        } else {
            const std::uint32_t kind = status & 0xf0;
            // Program change and channel pressure carry one data byte, the other channel messages
            // two.
            const int dataBytes = (kind == 0xc0 || kind == 0xd0) ? 1 : 2;
            std::uint32_t data[2] = {0, 0};
            for (int i = 0; i < dataBytes; ++i) {
                if (!in.byte(data[i]) || data[i] >= 0x80)
                    return false;
            }
            // A note-on with velocity 0 is a note-off, so it does not count as a sound.
            if (kind == 0x90 && data[1] > 0)
                scan.hasNote = true;
            running = status;
        }
    }
    return true;
}

} // namespace

bool isPlayableMidi(std::span<const std::uint8_t> bytes)
{
    Reader in(bytes);
    std::uint32_t headerLength = 0;
    std::uint32_t format = 0;
    std::uint32_t tracks = 0;
    std::uint32_t division = 0;
    if (!in.tag("MThd") || !in.bigEndian(4, headerLength) || headerLength != 6 || !in.bigEndian(2, format) ||
        !in.bigEndian(2, tracks) || !in.bigEndian(2, division))
        return false;
    // SMPTE time (top bit set) is not supported by the synthesizer; zero ticks per beat stalls it.
    if (format > 2 || tracks == 0 || tracks > kMaxTracks || division == 0 || (division & 0x8000))
        return false;
    std::uint64_t length = 0;
    bool hasNote = false;
    for (std::uint32_t i = 0; i < tracks; ++i) {
        std::uint32_t chunkLength = 0;
        if (!in.tag("MTrk") || !in.bigEndian(4, chunkLength) || chunkLength > in.left())
            return false;
        TrackScan scan;
        if (!scanTrack(in.take(chunkLength), scan))
            return false;
        // The piece is as long as its longest track.
        length = std::max(length, scan.ticks);
        hasNote = hasNote || scan.hasNote;
    }
    // A piece without a note, or with every event at tick 0, is refused. Bytes after the last
    // declared track are ignored.
    return hasNote && length > 0;
}

// An empty result means not playable. When riffMidiData() finds nothing, the bytes are judged as
// they stand.
std::span<const std::uint8_t> playableMidi(std::span<const std::uint8_t> bytes)
{
    const auto inner = riffMidiData(bytes).value_or(bytes);
    return isPlayableMidi(inner) ? inner : std::span<const std::uint8_t>{};
}

// On every result but Ok, `bytes` is left empty.
MidiFileResult readMidiFile(const std::string &path, std::vector<std::uint8_t> &bytes)
{
    bytes.clear();
    struct stat info;
    if (path.empty() || ::stat(path.c_str(), &info) != 0)
        return MidiFileResult::Missing;
    if (!S_ISREG(info.st_mode) || info.st_size > kMaxFileSize)
        return MidiFileResult::NotMidi;
    // O_NONBLOCK keeps the open from waiting for a writer if the name now leads to a FIFO.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return MidiFileResult::Unreadable;
    // Checked again on the open file, and read through it, in case the name was replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kMaxFileSize) {
        ::close(fd);
        return MidiFileResult::NotMidi;
    }
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        // End of file and a read error both stop here, and what has arrived so far is judged.
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    // Cuts off the unfilled tail after a short read, so that its zeros are not taken for file
    // content.
    bytes.resize(done);
    // What was judged is what is kept, so the synthesizer never gets other bytes than those checked.
    const auto piece = playableMidi(bytes);
    if (piece.empty()) {
        bytes.clear();
        return MidiFileResult::NotMidi;
    }
    if (piece.size() != bytes.size()) {
        // Copied out before `bytes` changes, since the piece may be a view into it.
        std::vector<std::uint8_t> inner(piece.begin(), piece.end());
        bytes.swap(inner);
    }
    return MidiFileResult::Ok;
}

} // namespace platform

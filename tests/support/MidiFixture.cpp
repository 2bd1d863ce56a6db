/*
 * Builds small MIDI files in memory, bare or inside a RIFF wrapper. Notes are first sorted by tick
 * into on and off events, then written as one track of time differences, whose length goes in
 * front once it is known. The wrapper nests its chunks from the inside out for the same reason.
 */
#include "support/MidiFixture.h"

#include <QFile>

#include <algorithm>
#include <map>

namespace testsupport {

namespace {

// Seven bits a byte, highest first, with the top bit set on all but the last: 200 becomes 81 48 in
// hex.
void appendVariableLength(QByteArray &out, quint32 value)
{
    QByteArray reversed;
    reversed.append(char(value & 0x7f));
    while (value >>= 7)
        reversed.append(char((value & 0x7f) | 0x80));
    std::reverse(reversed.begin(), reversed.end());
    out.append(reversed);
}

void appendBigEndian(QByteArray &out, quint32 value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.append(char((value >> (8 * i)) & 0xff));
}

QByteArray infoList()
{
    // "Ukko" and its NUL: five bytes, so the name is padded.
    return riffChunk("LIST", QByteArray("INFO") + riffChunk("INAM", QByteArray("Ukko", 5)));
}

} // namespace

QByteArray littleEndian32(quint32 value)
{
    QByteArray out;
    for (int i = 0; i < 4; ++i)
        out.append(char((value >> (8 * i)) & 0xff));
    return out;
}

// The size leaves out the padding byte: a body of 5 is recorded as 5 but takes 6.
QByteArray riffChunk(const char *tag, const QByteArray &body)
{
    return QByteArray(tag, 4) + littleEndian32(quint32(body.size())) + body +
           QByteArray(body.size() % 2, '\0');
}

QByteArray riffMidi(const QByteArray &piece, bool withInfo)
{
    const QByteArray body =
        QByteArray("RMID") + (withInfo ? infoList() : QByteArray()) + riffChunk("data", piece);
    return riffChunk("RIFF", body);
}

int riffDataSizeOffset(bool withInfo)
{
    // Skips the 12 bytes up to the form type, the info list if present and the "data" tag: 16, or
    // 42 with the info.
    return 12 + (withInfo ? int(infoList().size()) : 0) + 4;
}

// Keys and program must lie within 0 to 127, as a higher byte would read as a status, and starts
// must not be negative.
QByteArray midiPiece(const std::vector<MidiNote> &notes, int program)
{
    // Note offs before note ons at the same tick, so that held repeats do not cut each other.
    std::multimap<std::pair<int, int>, QByteArray> events;
    for (const MidiNote &note : notes) {
        events.emplace(std::pair{note.start, 1}, QByteArray("\x90", 1) + char(note.key) + char(100));
        events.emplace(std::pair{note.start + note.length, 0},
                       QByteArray("\x80", 1) + char(note.key) + char(0));
    }
    QByteArray track;
    track.append(QByteArray::fromHex("00ff510307a120")); // tempo 500000
    track.append(char(0));
    track.append(char(0xc0));
    track.append(char(program));
    // No reverb and no chorus, so that a silence in a recording is a silence in the music.
    track.append(QByteArray::fromHex("00b05b0000b05d00"));
    int now = 0;
    for (const auto &[when, bytes] : events) {
        appendVariableLength(track, quint32(when.first - now));
        track.append(bytes);
        now = when.first;
    }
    track.append(QByteArray::fromHex("00ff2f00"));

    QByteArray file("MThd");
    appendBigEndian(file, 6, 4);
    appendBigEndian(file, 0, 2);
    appendBigEndian(file, 1, 2);
    appendBigEndian(file, kTicksPerQuarter, 2);
    file.append("MTrk");
    appendBigEndian(file, quint32(track.size()), 4);
    file.append(track);
    return file;
}

QByteArray heldNote(int milliseconds)
{
    // Milliseconds are passed as ticks, which agree when a quarter, here half a second, has 500
    // ticks.
    return midiPiece({{0, milliseconds, 60}});
}

} // namespace testsupport

#pragma once

#include "support/WavFile.h" // writeFile

#include <QByteArray>
#include <QString>

#include <vector>

namespace testsupport {

// One tick is one millisecond in the pieces written here (500 ticks per quarter note at the
// tempo of 500000 microseconds per quarter note).
constexpr int kTicksPerQuarter = 500;

struct MidiNote
{
    int start;  // ticks
    int length; // ticks
    int key = 60;
};

// A format 0 MIDI file: the tempo, a program change, reverb and chorus off, the notes, an end of
// track at the end of the last note.
QByteArray midiPiece(const std::vector<MidiNote> &notes, int program = 19);

// One note held for the given time on an organ, which sounds until the note ends.
QByteArray heldNote(int milliseconds);

// Four bytes, least significant first, as RIFF sizes are written.
QByteArray littleEndian32(quint32 value);

// A RIFF chunk: its tag, the body's size, the body, a pad byte after a body of odd length.
QByteArray riffChunk(const char *tag, const QByteArray &body);

// A RIFF MIDI file: "RIFF", its size, "RMID", a LIST/INFO chunk with a name of odd length (so
// padded) when withInfo, then the piece in a "data" chunk, padded to an even length.
QByteArray riffMidi(const QByteArray &piece, bool withInfo = true);

// Where riffMidi puts the size of the "data" chunk and the piece.
int riffDataSizeOffset(bool withInfo = true);

// Where midiPiece puts the three bytes of the tempo, for tests that spoil it.
constexpr int kTempoOffset = 22 + 4;

} // namespace testsupport

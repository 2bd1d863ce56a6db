#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

// True when bytes hold a Standard MIDI File that the synthesizer reads the way the file means
// it: a well-formed header with 1 to 128 tracks and a metrical time base, every track chunk
// complete and well-formed, no tempo of zero, at least one note and a length above zero ticks.
bool isPlayableMidi(std::span<const std::uint8_t> bytes);

// The playable Standard MIDI File that bytes hold, the one the synthesizer is given: the bytes
// themselves, or the "data" chunk of a RIFF MIDI file. Empty when they hold none.
std::span<const std::uint8_t> playableMidi(std::span<const std::uint8_t> bytes);

enum class MidiFileResult { Ok, Missing, Unreadable, NotMidi };

// Reads the playable MIDI file at path into bytes (the inner file of a RIFF MIDI file). Only a plain file of
// modest size is opened, so a folder, a FIFO or a device named like a file is refused without blocking.
MidiFileResult readMidiFile(const std::string &path, std::vector<std::uint8_t> &bytes);

} // namespace platform

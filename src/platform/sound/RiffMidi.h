#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace platform {

// The "data" chunk of a RIFF MIDI file ("RIFF", a size, "RMID", then chunks), as far as the file
// holds it; empty when such a file has no "data" chunk, nothing when the bytes are not of that
// form. What the chunk holds is not judged here.
std::optional<std::span<const std::uint8_t>> riffMidiData(std::span<const std::uint8_t> bytes);

} // namespace platform

#pragma once

#include <cstdint>

namespace audiomodule::output {

// A stamp of the socket a PulseAudio client of this session connects to (PipeWire's
// pipewire-pulse serves the same one): it changes when a server comes up and makes the
// socket anew. 0 while there is no such socket or the server is reached otherwise.
std::uint64_t soundServerStamp();

} // namespace audiomodule::output

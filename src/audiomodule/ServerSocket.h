#pragma once

#include <cstdint>

namespace audiomodule::output {

// A stamp of the sockets a sound output of this session connects to: PulseAudio's (which
// pipewire-pulse serves too) and PipeWire's own, which SDL uses first where PipeWire is recent.
// It changes when a server comes up and makes its socket anew; 0 while there is neither socket
// or the servers are reached otherwise.
std::uint64_t soundServerStamp();

} // namespace audiomodule::output

/*
 * Draws from one process-wide 64-bit Mersenne Twister unless a replacement source is set.
 */
#include "platform/program/Random.h"

#include <chrono>
#include <random>

namespace platform {

namespace {
std::mt19937_64 &engine()
{
    // With this fixed seed the sequence is the same in each run until randomize() is called.
    static std::mt19937_64 generator{0};
    return generator;
}

std::function<double()> &source()
{
    static std::function<double()> override;
    return override;
}
} // namespace

void randomize()
{
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    engine().seed(static_cast<std::uint64_t>(ticks));
}

// The generator's largest value, 2^53 - 1, scales to just under 1.
double rnd()
{
    if (source())
        return source()();
    // 53 random bits give every representable double in [0, 1) its fair share.
    return static_cast<double>(engine()() >> 11U) * 0x1.0p-53;
}

void setRandomSource(std::function<double()> newSource)
{
    source() = std::move(newSource);
}

} // namespace platform

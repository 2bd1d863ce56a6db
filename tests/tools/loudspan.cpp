// Reads raw signed 16-bit little-endian stereo samples at 44100 Hz from
// standard input (as "parecord --raw" writes them) until it ends, and prints
// when the first and the last sample louder than the threshold were played,
// on the monotonic clock. Each time is estimated from the arrival of the
// sample's block, so it runs late by the recording's own latency at most.
//
//   loudspan [THRESHOLD]      (default 1000 of 32767)
//
// Prints "onset-ns=… end-ns=…" and exits 0, or "onset-ns=none" and exits 1
// when nothing loud came.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace {

constexpr int kRate = 44100;
constexpr int kFrameBytes = 4;

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

bool loud(const unsigned char *frame, int threshold)
{
    for (std::size_t channel = 0; channel < 2; ++channel) {
        const unsigned char *bytes = frame + channel * 2;
        const auto sample = static_cast<std::int16_t>(bytes[0] | (bytes[1] << 8));
        if (std::abs(sample) > threshold)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    const int threshold = argc > 1 ? std::atoi(argv[1]) : 1000;
    // Small reads keep each block's arrival close to its samples'.
    unsigned char block[1024];
    std::size_t held = 0;
    long long onset = -1;
    long long end = -1;
    for (;;) {
        const ssize_t got = ::read(0, block + held, sizeof block - held);
        if (got <= 0)
            break;
        const long long arrived = monotonicNs();
        held += static_cast<std::size_t>(got);
        const std::size_t whole = held / kFrameBytes;
        for (std::size_t i = 0; i < whole; ++i) {
            if (!loud(block + i * kFrameBytes, threshold))
                continue;
            const long long playedAt = arrived - static_cast<long long>(whole - i) * 1000000000LL / kRate;
            if (onset < 0)
                onset = playedAt;
            end = playedAt;
        }
        const std::size_t rest = held % kFrameBytes;
        for (std::size_t i = 0; i < rest; ++i)
            block[i] = block[whole * kFrameBytes + i];
        held = rest;
    }
    if (onset < 0) {
        std::printf("onset-ns=none\n");
        return 1;
    }
    std::printf("onset-ns=%lld end-ns=%lld\n", onset, end);
    return 0;
}

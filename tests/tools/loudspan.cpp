// Reads raw signed 16-bit little-endian stereo samples at 44100 Hz from
// standard input (as "parecord --raw" writes them) and prints when the first
// sample louder than the threshold was played, on the monotonic clock. The
// time is estimated from the arrival of its block, so it runs late by the
// recording's own latency at most.
//
//   firstsound [THRESHOLD]      (default 1000 of 32767)
//
// Exits 0 after printing "onset-ns=…", 1 when the input ends silent.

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

} // namespace

int main(int argc, char *argv[])
{
    const int threshold = argc > 1 ? std::atoi(argv[1]) : 1000;
    // Small reads keep the arrival time close to the sample's.
    unsigned char block[1024];
    std::size_t held = 0;
    long long frames = 0;
    for (;;) {
        const ssize_t got = ::read(0, block + held, sizeof block - held);
        if (got <= 0)
            break;
        const long long arrived = monotonicNs();
        held += static_cast<std::size_t>(got);
        const std::size_t whole = held / kFrameBytes;
        for (std::size_t i = 0; i < whole; ++i) {
            for (int channel = 0; channel < 2; ++channel) {
                const unsigned char *bytes = block + i * kFrameBytes + channel * 2;
                const auto sample = static_cast<std::int16_t>(bytes[0] | (bytes[1] << 8));
                if (std::abs(sample) > threshold) {
                    const long long framesAfter = static_cast<long long>(whole - i);
                    std::printf("onset-ns=%lld frame=%lld\n", arrived - framesAfter * 1000000000LL / kRate,
                                frames + static_cast<long long>(i));
                    return 0;
                }
            }
        }
        frames += static_cast<long long>(whole);
        const std::size_t rest = held % kFrameBytes;
        for (std::size_t i = 0; i < rest; ++i)
            block[i] = block[whole * kFrameBytes + i];
        held = rest;
    }
    std::printf("onset-ns=none\n");
    return 1;
}

#pragma once

#include <cstdint>
#include <functional>

namespace audiomodule::output {

// What the keeper needs of a sound output; SDL's in the module, a fake in tests.
class Device
{
public:
    virtual ~Device() = default;
    // Opens the output with buffers of frames; false when no sound device can be had.
    virtual bool open(int frames) = 0;
    virtual void close() = 0;
    // True once an open output has stopped for good: its sound server went away.
    virtual bool lost() = 0;
};

// Keeps one output open while it is wanted, notices when it is gone and opens it again when
// one can be had. Sound servers restart (an update, a crash, a user's cure for a broken
// sound), and some come up after the programs of a session. While none can be had, asking
// costs nothing but a look at the clock, and attempts are at least kRetrySpacingMs apart:
// each one probes every backend SDL knows.
class OutputKeeper
{
public:
    static constexpr std::int64_t kRetrySpacingMs = 2000;

    // now gives milliseconds of a steady clock; serverStamp changes whenever a sound server
    // comes up (0 while it tells nothing), which allows an attempt at once.
    OutputKeeper(Device &device, std::function<std::int64_t()> now,
                 std::function<std::uint64_t()> serverStamp);

    // True when the output is open with buffers of at least frames, opening it (again) if it
    // may be tried now. An output open with smaller buffers is opened again.
    bool open(int frames);
    // True while the output is open; a lost output is closed here.
    bool isOpen();
    // Frames per buffer of the open output, or those it will be opened with again.
    int frames() const { return m_frames; }
    // Closes the output; the next ask tries at once, with the smallest buffers.
    void close();
    // Called after every successful open, lost outputs' reopenings included.
    void setOnOpened(std::function<void()> onOpened) { m_onOpened = std::move(onOpened); }
    // Attempts made so far, for those who watch the cost.
    int attempts() const { return m_attempts; }

private:
    bool mayTry();
    void closeDevice();

    Device &m_device;
    std::function<std::int64_t()> m_now;
    std::function<std::uint64_t()> m_serverStamp;
    std::function<void()> m_onOpened;
    bool m_open = false;
    int m_frames = 0;
    bool m_failed = false;
    std::int64_t m_failedAt = 0;
    std::uint64_t m_stampAtFailure = 0;
    int m_attempts = 0;
};

} // namespace audiomodule::output

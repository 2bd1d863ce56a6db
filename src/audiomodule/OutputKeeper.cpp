#include "audiomodule/OutputKeeper.h"

#include <algorithm>

namespace audiomodule::output {

OutputKeeper::OutputKeeper(Device &device, std::function<std::int64_t()> now,
                           std::function<std::uint64_t()> serverStamp)
    : m_device(device), m_now(std::move(now)), m_serverStamp(std::move(serverStamp))
{}

bool OutputKeeper::open(int frames)
{
    if (m_open && m_device.lost())
        closeDevice();
    if (m_open && m_frames >= frames)
        return true;
    if (m_open)
        closeDevice();
    // An output that was lost comes back as it was, with the music's longer buffers.
    const int wanted = std::max(frames, m_frames);
    if (!mayTry())
        return false;
    ++m_attempts;
    if (!m_device.open(wanted)) {
        m_failed = true;
        m_failedAt = m_now();
        m_stampAtFailure = m_serverStamp();
        return false;
    }
    m_open = true;
    m_failed = false;
    m_frames = wanted;
    if (m_onOpened)
        m_onOpened();
    return true;
}

bool OutputKeeper::isOpen()
{
    if (m_open && m_device.lost())
        closeDevice();
    return m_open;
}

void OutputKeeper::close()
{
    if (m_open)
        closeDevice();
    m_frames = 0;
    m_failed = false;
}

bool OutputKeeper::mayTry()
{
    if (!m_failed)
        return true;
    if (m_now() - m_failedAt >= kRetrySpacingMs)
        return true;
    // A server that has come up since the last attempt is worth one at once.
    const std::uint64_t stamp = m_serverStamp();
    return stamp != 0 && stamp != m_stampAtFailure;
}

void OutputKeeper::closeDevice()
{
    m_device.close();
    m_open = false;
}

} // namespace audiomodule::output

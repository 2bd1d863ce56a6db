#include "platform/forms/FormTimer.h"

#include <algorithm>

namespace platform {

FormTimer::FormTimer(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    // Never early: an early tick would be followed by a second one on the same beat.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &FormTimer::tick);
}

void FormTimer::setInterval(int milliseconds)
{
    if (milliseconds == m_interval)
        return;
    m_interval = milliseconds;
    // A new interval starts a new beat, as it restarts a running timer.
    if (m_enabled) {
        m_beat.start();
        m_lastTick = 0;
        arm();
    }
}

void FormTimer::start()
{
    m_enabled = true;
    m_beat.start();
    m_lastTick = 0;
    arm();
}

void FormTimer::stop()
{
    m_enabled = false;
    m_timer.stop();
}

void FormTimer::sleep()
{
    m_asleep = true;
    m_timer.stop();
}

void FormTimer::wake()
{
    if (!m_asleep)
        return;
    m_asleep = false;
    arm();
}

void FormTimer::arm()
{
    if (!m_enabled || m_asleep || m_interval <= 0) {
        m_timer.stop();
        return;
    }
    const qint64 now = m_beat.elapsed();
    // The first beat after now that has not ticked yet.
    const qint64 due = std::max(m_lastTick + m_interval, (now / m_interval + 1) * m_interval);
    m_lastTick = due - m_interval;
    m_timer.start(static_cast<int>(due - now));
}

void FormTimer::tick()
{
    m_lastTick += m_interval;
    arm();
    emit timeout();
}

} // namespace platform

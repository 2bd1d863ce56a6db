#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace platform {

// A form's timer control: once started it ticks every interval, on a beat
// counted from the start. Its owner may put it to sleep while its ticks would
// do nothing; it then stops waking the process, keeps its beat, and after
// wake() ticks on the same beat again, as if it had ticked all along.
class FormTimer : public QObject
{
    Q_OBJECT

public:
    explicit FormTimer(QObject *parent = nullptr);

    void setInterval(int milliseconds);
    int interval() const { return m_interval; }

    // Enabled: started and not stopped, asleep or not.
    void start();
    void stop();
    bool isActive() const { return m_enabled; }

    void sleep();
    void wake();
    // True while a tick is due: enabled and awake.
    bool isArmed() const { return m_timer.isActive(); }

signals:
    void timeout();

private:
    void arm();
    void tick();

    QTimer m_timer;
    QElapsedTimer m_beat;
    qint64 m_lastTick = 0; // ms after the start of the beat
    int m_interval = 0;
    bool m_enabled = false;
    bool m_asleep = false;
};

} // namespace platform

#include "platform/forms/FormTimer.h"

#include <QElapsedTimer>
#include <QList>
#include <QTest>

namespace {

// When each tick came, in ms after the timer was started.
struct TickLog
{
    QElapsedTimer clock;
    QList<qint64> ticks;

    explicit TickLog(platform::FormTimer &timer)
    {
        QObject::connect(&timer, &platform::FormTimer::timeout, [this] { ticks << clock.elapsed(); });
    }
};

// Tick k of a beat of interval ms comes at k * interval, never early and not much late.
bool onBeat(qint64 at, int interval)
{
    constexpr int kLateMs = 60;
    const qint64 k = (at + kLateMs) / interval;
    return k > 0 && at >= k * interval && at <= k * interval + kLateMs;
}

} // namespace

class FormTimerTest : public QObject
{
    Q_OBJECT

private slots:
    void ticksOnItsBeat()
    {
        platform::FormTimer timer;
        timer.setInterval(100);
        TickLog log(timer);
        // The clock first: started after the timer, it would make a tick on its beat look early
        // by the time between the two calls.
        log.clock.start();
        timer.start();
        QTRY_VERIFY_WITH_TIMEOUT(log.ticks.size() >= 5, 2000);
        for (int i = 0; i < log.ticks.size(); ++i) {
            QVERIFY2(onBeat(log.ticks[i], 100), qPrintable(QString::number(log.ticks[i])));
            if (i > 0)
                QVERIFY(log.ticks[i] - log.ticks[i - 1] >= 60);
        }
    }

    void asleepItNeitherTicksNorWaitsAndWakesOnTheSameBeat()
    {
        platform::FormTimer timer;
        timer.setInterval(200);
        TickLog log(timer);
        log.clock.start();
        timer.start();
        QTRY_COMPARE_WITH_TIMEOUT(log.ticks.size(), 1, 1000);
        timer.sleep();
        QVERIFY(timer.isActive());
        QVERIFY(!timer.isArmed());
        QTest::qWait(450);
        QCOMPARE(log.ticks.size(), 1);

        // Woken between two beats, it ticks on the next beat of the old one,
        // not a whole interval after waking.
        const qint64 woken = log.clock.elapsed();
        timer.wake();
        QVERIFY(timer.isArmed());
        QTRY_COMPARE_WITH_TIMEOUT(log.ticks.size(), 2, 1000);
        QVERIFY2(onBeat(log.ticks[1], 200), qPrintable(QString::number(log.ticks[1])));
        QVERIFY(log.ticks[1] - woken < 200 + 60);
    }

    void stoppedOrNotStartedItNeverArms()
    {
        platform::FormTimer timer;
        timer.setInterval(50);
        QVERIFY(!timer.isActive() && !timer.isArmed());
        timer.wake();
        QVERIFY(!timer.isArmed());
        timer.start();
        QVERIFY(timer.isArmed());
        timer.stop();
        timer.sleep();
        timer.wake();
        QVERIFY(!timer.isActive() && !timer.isArmed());
        TickLog log(timer);
        QTest::qWait(150);
        QVERIFY(log.ticks.isEmpty());
    }
};

QTEST_GUILESS_MAIN(FormTimerTest)
#include "tst_formtimer.moc"

/*
 * Tests OutputKeeper against a fake device, a clock moved by hand and a stamp that stands for the
 * server's socket. A test switches serverUp, moves now or changes stamp, then asks the keeper to
 * open and counts what reached the device. Together the tests fix when a lost output is opened
 * again, how far apart failed attempts must lie, and what lets an attempt come sooner.
 */
#include "audiomodule/OutputKeeper.h"

#include <QTest>

#include <vector>

using audiomodule::output::Device;
using audiomodule::output::OutputKeeper;

namespace {

// A device whose server is there or not as the test says, and that can be lost once open.
class FakeDevice : public Device
{
public:
    bool open(int frames) override
    {
        // A failed attempt is counted and its frames recorded too, since the tests on spacing
        // count attempts, not successes.
        ++opens;
        openedFrames.push_back(frames);
        isOpen = serverUp;
        return isOpen;
    }
    void close() override
    {
        ++closes;
        isOpen = false;
    }
    bool lost() override { return isOpen && !serverUp; }

    bool serverUp = true;
    bool isOpen = false;
    int opens = 0;
    int closes = 0;
    std::vector<int> openedFrames;
};

// The keeper is declared last because it refers to the device and its lambdas read now and stamp
// through this: members are made in order and destroyed in reverse, so the keeper is gone before
// what it uses.
struct Rig
{
    FakeDevice device;
    std::int64_t now = 1000000;
    std::uint64_t stamp = 0;
    OutputKeeper keeper{device, [this] { return now; }, [this] { return stamp; }};
};

constexpr int kSmall = 1024;
constexpr int kLarge = 2048;

} // namespace

class OutputKeeperTest : public QObject
{
    Q_OBJECT

private slots:
    void opensOnceAndKeepsTheOutput();
    void lostOutputIsClosedAndOpenedAgain();
    void lostMusicOutputComesBackWithItsBuffers();
    void attemptsWithoutServerAreSpaced_data();
    void attemptsWithoutServerAreSpaced();
    void newServerIsTriedAtOnce();
    void staleSocketDoesNotShortenTheSpacing();
    void nothingAskedMeansNoAttempt();
    void closeAllowsAnAttemptAtOnce();
    void everyOpenIsReported();
};

void OutputKeeperTest::opensOnceAndKeepsTheOutput()
{
    Rig rig;
    QVERIFY(rig.keeper.open(kSmall));
    QVERIFY(rig.keeper.open(kSmall));
    QVERIFY(rig.keeper.isOpen());
    QCOMPARE(rig.device.opens, 1);
    // Larger buffers for music: opened again with them.
    QVERIFY(rig.keeper.open(kLarge));
    // The larger output also serves the smaller request, so this neither reopens nor shrinks it.
    QVERIFY(rig.keeper.open(kSmall));
    QCOMPARE(rig.device.opens, 2);
    QCOMPARE(rig.keeper.frames(), kLarge);
}

void OutputKeeperTest::lostOutputIsClosedAndOpenedAgain()
{
    Rig rig;
    QVERIFY(rig.keeper.open(kSmall));
    rig.device.serverUp = false;
    // Asking is enough to notice the loss and close the device.
    QVERIFY(!rig.keeper.isOpen());
    QCOMPARE(rig.device.closes, 1);
    rig.device.serverUp = true;
    // 10 ms is far below the spacing, which applies after a failed attempt; a loss isn't one.
    rig.now += 10;
    QVERIFY(rig.keeper.open(kSmall));
    QCOMPARE(rig.device.opens, 2);
}

void OutputKeeperTest::lostMusicOutputComesBackWithItsBuffers()
{
    Rig rig;
    QVERIFY(rig.keeper.open(kLarge));
    rig.device.serverUp = false;
    // A click notices the loss first.
    QVERIFY(!rig.keeper.open(kSmall));
    rig.device.serverUp = true;
    rig.now += OutputKeeper::kRetrySpacingMs;
    // The small request gets 2048 frames, the size used before the loss, although the failed click
    // in between asked for 1024.
    QVERIFY(rig.keeper.open(kSmall));
    QCOMPARE(rig.device.openedFrames.back(), kLarge);
}

void OutputKeeperTest::attemptsWithoutServerAreSpaced_data()
{
    QTest::addColumn<int>("stepMs");
    QTest::addColumn<int>("asks");
    QTest::addColumn<int>("attempts");
    // A child clicking fast, music asking every second, one ask just at the spacing.
    QTest::newRow("clicks 5 a second for 10 s") << 200 << 50 << 5;
    QTest::newRow("every second for 10 s") << 1000 << 10 << 5;
    QTest::newRow("every 2 s") << 2000 << 5 << 5;
    // With a spacing of 2000 ms the asks fall at 0, 1999, 3998, 5997, 7996 and 9995 ms; those at
    // 0, 3998 and 7996 become attempts, which makes 3.
    QTest::newRow("every 1999 ms") << 1999 << 6 << 3;
}

void OutputKeeperTest::attemptsWithoutServerAreSpaced()
{
    QFETCH(int, stepMs);
    QFETCH(int, asks);
    QFETCH(int, attempts);
    Rig rig;
    rig.device.serverUp = false;
    std::int64_t lastAttempt = -OutputKeeper::kRetrySpacingMs;
    for (int i = 0; i < asks; ++i) {
        const int before = rig.device.opens;
        QVERIFY(!rig.keeper.open(kSmall));
        if (rig.device.opens != before) {
            QVERIFY2(rig.now - lastAttempt >= OutputKeeper::kRetrySpacingMs,
                     "attempts closer than the spacing");
            lastAttempt = rig.now;
        }
        rig.now += stepMs;
    }
    QCOMPARE(rig.device.opens, attempts);
    QCOMPARE(rig.keeper.attempts(), attempts);
}

void OutputKeeperTest::newServerIsTriedAtOnce()
{
    Rig rig;
    rig.device.serverUp = false;
    QVERIFY(!rig.keeper.open(kSmall));
    // The server's socket appears half a second later; the next click is heard.
    rig.now += 500;
    rig.device.serverUp = true;
    // The changed stamp, 0 to 42, lifts the spacing, as only 500 ms have gone by.
    rig.stamp = 42;
    QVERIFY(rig.keeper.open(kSmall));
    QCOMPARE(rig.device.opens, 2);
}

void OutputKeeperTest::staleSocketDoesNotShortenTheSpacing()
{
    Rig rig;
    rig.stamp = 7; // a socket left behind by a server that crashed
    rig.device.serverUp = false;
    QVERIFY(!rig.keeper.open(kSmall));
    rig.now += 500;
    // The stamp is 7 at each ask: a change is what counts, not a value other than 0.
    QVERIFY(!rig.keeper.open(kSmall));
    rig.now += 500;
    QVERIFY(!rig.keeper.open(kSmall));
    QCOMPARE(rig.device.opens, 1);
}

void OutputKeeperTest::nothingAskedMeansNoAttempt()
{
    Rig rig;
    rig.device.serverUp = false;
    QVERIFY(!rig.keeper.open(kSmall));
    rig.now += 60000;
    rig.device.serverUp = true;
    rig.stamp = 3;
    // Looking whether it is open attempts nothing.
    QVERIFY(!rig.keeper.isOpen());
    QCOMPARE(rig.device.opens, 1);
}

void OutputKeeperTest::closeAllowsAnAttemptAtOnce()
{
    Rig rig;
    rig.device.serverUp = false;
    QVERIFY(!rig.keeper.open(kSmall));
    // close() drops the wait after the failure: the clock hasn't moved, yet the next ask is an
    // attempt.
    rig.keeper.close();
    rig.device.serverUp = true;
    QVERIFY(rig.keeper.open(kSmall));
    QCOMPARE(rig.keeper.frames(), kSmall);
}

void OutputKeeperTest::everyOpenIsReported()
{
    Rig rig;
    int reported = 0;
    rig.keeper.setOnOpened([&reported] { ++reported; });
    QVERIFY(rig.keeper.open(kSmall));
    QVERIFY(rig.keeper.open(kSmall));
    QCOMPARE(reported, 1);
    rig.device.serverUp = false;
    QVERIFY(!rig.keeper.isOpen());
    rig.device.serverUp = true;
    QVERIFY(rig.keeper.open(kSmall));
    QCOMPARE(reported, 2);
}

QTEST_GUILESS_MAIN(OutputKeeperTest)
#include "tst_outputkeeper.moc"

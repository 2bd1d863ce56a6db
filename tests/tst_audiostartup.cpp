/*
 * Checks when the audio device opens and what is left once the application's event loop ends. The
 * first test asks for the device before any window exists and uses PaintProbe to see whether
 * drawing came first. The second plays a short tone, quits the event loop and counts decodes to
 * show that the sound was dropped.
 */
#include "platform/AudioDevice.h"
#include "platform/AudioStartup.h"
#include "platform/Sound.h"
#include "support/WavFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace {

class PaintProbe : public QWidget
{
public:
    bool painted = false;
    bool deviceOpenAtFirstPaint = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Only the first paint is recorded; a later repaint may well find the device open and
        // would hide the order.
        if (!painted)
            deviceOpenAtFirstPaint = platform::audio::isOpen();
        painted = true;
    }
};

} // namespace

class AudioStartupTest : public QObject
{
    Q_OBJECT

private slots:
    void opensOnceTheFirstWindowIsDrawn()
    {
        platform::audio::openSoon();
        // Runs the event loop for a while, so that a device opened too early would show.
        QTest::qWait(100);
        QVERIFY2(!platform::audio::isOpen(), "nothing has been drawn yet");

        PaintProbe window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Opening may come after the window is exposed, so this keeps checking until it has
        // happened.
        QTRY_VERIFY(platform::audio::isOpen());
        QVERIFY(window.painted);
        QVERIFY(!window.deviceOpenAtFirstPaint);
    }

    void closesAndForgetsSoundsWhenTheApplicationQuits()
    {
        QTemporaryDir dir;
        const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("done.wav")));
        QVERIFY(testsupport::writeFile(QFile::decodeName(path), testsupport::toneWav(0.05)));
        QVERIFY(platform::sndPlaySoundA(path, platform::SND_SYNC));
        const int decoded = platform::soundDecodeCount();

        // The timer fires only once exec() is running; a quit() called before that would have no
        // effect.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
        QVERIFY(!platform::audio::isOpen());

        // Played again, the sound is decoded anew for the newly opened device.
        QVERIFY(platform::sndPlaySoundA(path, platform::SND_SYNC));
        QCOMPARE(platform::soundDecodeCount(), decoded + 1);
        platform::releaseSounds();
        platform::audio::close();
    }
};

QTEST_MAIN(AudioStartupTest)
#include "tst_audiostartup.moc"

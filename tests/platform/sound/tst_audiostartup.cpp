/*
 * Follows the audio output through its life: the sound code is loaded after the first window is
 * drawn, the output opens with the first sound, closes after a spell of silence and closes again
 * when the application quits. The module, the open output, the silence limit and the decode count
 * are shared by the whole process, so the tests build on one another. Qt runs them in the order
 * they are declared, and the first one needs a process that has played nothing yet.
 */
#include "platform/sound/AudioDevice.h"
#include "platform/sound/AudioModule.h"
#include "platform/sound/AudioStartup.h"
#include "platform/sound/Sequencer.h"
#include "platform/sound/Sound.h"
#include "support/MidiFixture.h"
#include "support/WavFile.h"

#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace {

// Records whether the sound module was already loaded when the window was first painted; later
// paints do not change that answer.
class PaintProbe : public QWidget
{
public:
    bool painted = false;
    bool moduleLoadedAtFirstPaint = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!painted)
            moduleLoadedAtFirstPaint = platform::audio::loadedModule() != nullptr;
        painted = true;
    }
};

} // namespace

class AudioStartupTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The path in the file system's encoding, as sndPlaySoundA() takes bytes and not a QString.
    QByteArray m_sound;

private slots:
    void initTestCase()
    {
        m_sound = QFile::encodeName(m_dir.filePath(QStringLiteral("done.wav")));
        QVERIFY(testsupport::writeFile(QFile::decodeName(m_sound), testsupport::toneWav(0.05)));
    }

    void loadsTheSoundCodeOnceTheFirstWindowIsDrawnAndOpensNoOutput()
    {
        platform::audio::loadSoon();
        // Gives the event loop time to run, so that loading on a mere timer, without a drawn
        // window, would be caught.
        QTest::qWait(100);
        QVERIFY2(platform::audio::loadedModule() == nullptr, "nothing has been drawn yet");

        PaintProbe window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(platform::audio::loadedModule() != nullptr);
        QVERIFY(window.painted);
        QVERIFY(!window.moduleLoadedAtFirstPaint);
        // An open output costs CPU even in silence; it waits for the first sound.
        QTest::qWait(100);
        QVERIFY(!platform::audio::isOpen());
    }

    void outputClosesAfterSilenceAndReopensWithItsSoundsDecoded()
    {
        platform::audio::setSilenceBeforeClosing(300);
        QVERIFY(platform::sndPlaySoundA(m_sound, platform::SND_SYNC));
        const int decoded = platform::soundDecodeCount();
        QVERIFY(platform::audio::isOpen());
        // Sounds in quick succession keep it open.
        for (int i = 0; i < 3; ++i) {
            // Three pauses of 150 ms come to 450 ms, more than the 300 ms limit, yet each alone is
            // shorter. The output stays open only if every sound starts the count again.
            QTest::qWait(150);
            QVERIFY(platform::sndPlaySoundA(m_sound, platform::SND_SYNC));
            QVERIFY(platform::audio::isOpen());
        }
        QTRY_VERIFY_WITH_TIMEOUT(!platform::audio::isOpen(), 3000);

        QVERIFY(platform::sndPlaySoundA(m_sound, platform::SND_SYNC));
        QVERIFY(platform::audio::isOpen());
        // An unchanged count shows that the decoded sound outlived the closing of the output.
        QCOMPARE(platform::soundDecodeCount(), decoded);
    }

    void playingMusicKeepsTheOutputOpen()
    {
        platform::audio::setSilenceBeforeClosing(300);
        const QByteArray piece = testsupport::heldNote(2500);
        const std::vector<std::uint8_t> bytes(piece.begin(), piece.end());
        QObject target;
        using platform::sequencer::Result;
        const Result started = platform::sequencer::start(
            bytes, &target, std::make_unique<QEvent>(QEvent::User), std::make_unique<QEvent>(QEvent::User));
        if (started == Result::NoSoundFont)
            QSKIP("no soundfont installed");
        QCOMPARE(started, Result::Ok);
        // Five times the silence limit but less than the 2500 ms given for the note, so only the
        // running music can be holding the output open.
        QTest::qWait(1500);
        QVERIFY(platform::sequencer::isPlaying());
        QVERIFY(platform::audio::isOpen());
        // Stopped, the music no longer holds it.
        platform::sequencer::stop();
        QTRY_VERIFY_WITH_TIMEOUT(!platform::audio::isOpen(), 3000);
        // Raises the limit again so that the next test does not lose its output to the short one.
        platform::audio::setSilenceBeforeClosing(10000);
    }

    void closesAndForgetsSoundsWhenTheApplicationQuits()
    {
        QVERIFY(platform::sndPlaySoundA(m_sound, platform::SND_SYNC));
        const int decoded = platform::soundDecodeCount();

        // quit() has no effect before the event loop runs, so it is queued to fire as soon as
        // exec() starts.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
        QVERIFY(!platform::audio::isOpen());

        // Played again, the sound is decoded anew for the newly opened device.
        QVERIFY(platform::sndPlaySoundA(m_sound, platform::SND_SYNC));
        // Unlike closing after silence, quitting also drops the decoded sounds, hence exactly one
        // new decode.
        QCOMPARE(platform::soundDecodeCount(), decoded + 1);
        platform::releaseSounds();
        platform::audio::close();
    }
};

QTEST_MAIN(AudioStartupTest)
#include "tst_audiostartup.moc"

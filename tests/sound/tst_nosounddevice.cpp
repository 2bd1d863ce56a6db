#include "platform/sound/Mci.h"
#include "platform/sound/Sequencer.h"
#include "sound/Module1.h"
#include "support/MidiFixture.h"
#include "support/RoutedWindow.h"

#include <QTemporaryDir>
#include <QTest>

using platform::MciError;

// Without a sound device the player stays silent and the game goes on.
class NoSoundDeviceTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // No such driver: the device cannot open.
        qputenv("SDL_AUDIODRIVER", "none-such");
    }

    void openFailsAndNothingPlays()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("tune.mid"));
        QVERIFY(testsupport::writeFile(file, testsupport::heldNote(200)));
        const QByteArray name = QFile::encodeName(file);
        QCOMPARE(MciError(platform::mciSendStringA("open " + name + " type sequencer", nullptr, 0, nullptr)),
                 MciError::NoSoundDevice);

        testsupport::RoutedWindow window;
        Module1::MidiPlayer.windowHandle = &window;
        Module1::MidiPlayer.midiFile = file;
        Module1::PlayMidi();
        Module1::HookWindow();
        QVERIFY(!Module1::MidiPlayer.deviceOpen);
        QVERIFY(!platform::sequencer::isPlaying());
        QCOMPARE(platform::sequencer::loadedSoundFonts(), 0);
        Module1::StopMidi();
        Module1::UnhookWindow();
        QVERIFY(platform::windowProcedure(&window) == platform::ownWindowProc);
    }
};

QTEST_MAIN(NoSoundDeviceTest)
#include "tst_nosounddevice.moc"

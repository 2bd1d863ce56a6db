#include "platform/sound/Mci.h"
#include "platform/sound/Sequencer.h"
#include "sound/Module1.h"
#include "support/MidiFixture.h"
#include "support/RoutedWindow.h"
#include "support/WavFile.h"

#include <QProcess>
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

    // A machine with no sound server and no sound card: SDL falls back to ALSA, whose library
    // reports each failure on stderr by itself. The game stays silent and prints nothing.
    void printsNothingWithoutSoundServerOrCard_data()
    {
        QTest::addColumn<QByteArray>("alsaVariable");
        QTest::addColumn<QByteArray>("alsaValue");

        // The system's configuration asked for a card that is not there, as on a machine
        // without any: eight lines ending in "Unknown PCM default".
        QTest::newRow("no sound card") << QByteArray("ALSA_CARD") << QByteArray("ZorvantiNoSuchCard");
        // No configuration at all: "Unknown PCM default" alone.
        QTest::newRow("empty ALSA configuration")
            << QByteArray("ALSA_CONFIG_PATH") << QByteArray("{dir}/asound.conf");
    }

    void printsNothingWithoutSoundServerOrCard()
    {
        QFETCH(QByteArray, alsaVariable);
        QFETCH(QByteArray, alsaValue);
        QTemporaryDir dir;
        const QString wav = dir.filePath(QStringLiteral("done.wav"));
        QVERIFY(testsupport::writeFile(wav, testsupport::toneWav(0.1)));
        QVERIFY(testsupport::writeFile(dir.filePath(QStringLiteral("asound.conf")), {}));
        const QString clientConfig = dir.filePath(QStringLiteral("client.conf"));
        QVERIFY(testsupport::writeFile(clientConfig, "autospawn = no\n"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("runtime")));

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // SDL picks its driver itself, as in the game.
        for (const char *name :
             {"SDL_AUDIODRIVER", "PULSE_SERVER", "PIPEWIRE_REMOTE", "ALSA_CARD", "ALSA_CONFIG_PATH"})
            environment.remove(QString::fromLatin1(name));
        // No server to reach: an empty runtime folder and home, and no server started on demand.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("runtime")));
        environment.insert(QStringLiteral("HOME"), dir.path());
        environment.insert(QStringLiteral("PULSE_CLIENTCONFIG"), clientConfig);
        environment.insert(QString::fromLatin1(alsaVariable),
                           QString::fromLatin1(alsaValue).replace(QStringLiteral("{dir}"), dir.path()));
        QProcess player;
        player.setProcessEnvironment(environment);
        // The game's sound effect, as the first guess plays it.
        player.start(QStringLiteral(ZORVANTI_PLAYWAV), {wav});
        QVERIFY(player.waitForFinished(10000));
        const QByteArray report = player.readAllStandardOutput();
        QVERIFY2(report.contains("device=none"), report.constData());
        QVERIFY2(report.contains("result=false"), report.constData());
        const QByteArray printed = player.readAllStandardError();
        QVERIFY2(printed.isEmpty(), printed.constData());
    }
};

QTEST_MAIN(NoSoundDeviceTest)
#include "tst_nosounddevice.moc"

/*
 * Exercises sound playback at two levels: modZorvanti::PlaySoundFile(), which decides whether a
 * path may be played, and platform::sndPlaySoundA(), which decodes and plays it. The tests of the
 * first put a substitute player in place through platform::setSoundPlayer(), and cleanup() takes
 * it out after every test row. The tests of the second write fixture files into a temporary
 * directory and judge the real player by its result, the elapsed time and
 * platform::soundDecodeCount(). Cases that need a memory limit or another audio driver run the
 * playwav tool as a child process, since such settings hold for a whole process.
 */
#include "platform/sound/AudioDevice.h"
#include "platform/sound/Sound.h"
#include "support/FileFixture.h"
#include "support/WavFile.h"
#include "words/PlaySoundFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <optional>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using testsupport::Node;

namespace {

// One call as the substitute player saw it, kept so that a test can compare path and flags after
// PlaySoundFile() has returned.
struct PlayedSound
{
    QString path;
    unsigned flags;
};

// A sound file of another kind that a lax loader would play under a .wav name.
QByteArray vocFile()
{
    // The lengths are given explicitly because the second literal has a zero byte inside, where a
    // C string would end.
    QByteArray bytes("Creative Voice File\x1a", 20);
    bytes.append("\x1a\x00\x0a\x01\x29\x11", 6);
    const int samples = 2205;
    bytes.append('\x01');
    // The block length goes out low byte first and counts two bytes besides the samples, the rate
    // and the zero after it: 2205 + 2 = 2207 is 0x089f, written as 0x9f, 0x08, 0x00.
    bytes.append(static_cast<char>((samples + 2) & 0xff));
    bytes.append(static_cast<char>(((samples + 2) >> 8) & 0xff));
    bytes.append('\x00');
    // The rate is stored as a divisor, not in hertz: 1000000 / 22050 is 45 in integer division, so
    // the byte is 256 - 45 = 211.
    bytes.append(static_cast<char>(256 - 1000000 / 22050));
    bytes.append('\x00');
    // A square wave of 25 low and 25 high samples in turn, so the file holds real sound and cannot
    // be refused for being empty.
    for (int i = 0; i < samples; ++i)
        bytes.append(static_cast<char>(i % 50 < 25 ? 0x20 : 0xe0));
    bytes.append('\x00');
    return bytes;
}

QByteArray withPlaceholderSizes(QByteArray wav)
{
    // What a writer that streams to a pipe leaves behind: it cannot go back
    // and fill in the sizes.
    wav.replace(4, 4, QByteArray(4, '\xff'));
    // Offset 40 is the data size only behind a plain 44-byte header, so the argument must have
    // that layout.
    wav.replace(40, 4, QByteArray(4, '\xff'));
    return wav;
}

// Root reads every file, so an unreadable file is only unreadable to an
// ordinary user; drops to one for as long as this lives.
class OrdinaryUser
{
public:
    OrdinaryUser()
    {
        // Nothing happens unless the effective user is root. The flag is set only after a
        // successful switch, so the destructor leaves the user id alone in a process that was not
        // changed here.
        if (::geteuid() == 0 && ::seteuid(kNobody) == 0)
            m_switched = true;
    }
    ~OrdinaryUser()
    {
        // Back to root, which the saved user id allows; nothing is left to do if it failed.
        if (m_switched) {
            // The result goes into a variable because some C libraries make the compiler warn when
            // it is dropped.
            [[maybe_unused]] const int restored = ::seteuid(0);
        }
    }
    // A copy would go back to root when it dies, while the first object still counts on the
    // ordinary user.
    Q_DISABLE_COPY_MOVE(OrdinaryUser)

private:
    static constexpr uid_t kNobody = 65534;
    bool m_switched = false;
};

} // namespace

class SoundEffectsTest : public QObject
{
    Q_OBJECT

private:
    // Filled by the player that recordSounds() installs, which writes here through the captured
    // this pointer.
    QList<PlayedSound> m_played;

    // The playwav tool's report, once it has played its file.
    static QByteArray reportOf(QProcess &player)
    {
        // Output arrives in pieces, so it is gathered until the result field shows up. The
        // 20-second cap ends the wait if the tool hangs or dies early; the caller then gets what
        // came so far, perhaps nothing, and its checks on the report fail.
        QByteArray report;
        QElapsedTimer waited;
        waited.start();
        while (!report.contains("result=") && waited.elapsed() < 20000) {
            // Waits at most 100 ms at a time, so the loop gets back to the clock even when the
            // tool writes nothing.
            player.waitForReadyRead(100);
            report += player.readAllStandardOutput();
        }
        return report;
    }

    // The installed player makes no sound: it notes the call and answers with the given result.
    // Clearing the list first keeps the calls of an earlier row out of the count.
    void recordSounds(bool result = true)
    {
        m_played.clear();
        platform::setSoundPlayer([this, result](const QString &path, unsigned flags) {
            m_played.append({path, flags});
            return result;
        });
    }

private slots:
    void initTestCase() { QVERIFY2(platform::audio::open(), "the dummy audio driver should open"); }

    // An empty function brings the real player back. This has to happen between tests also because
    // failedPlayStaysSilent() installs a lambda that refers to a local variable.
    void cleanup() { platform::setSoundPlayer({}); }

    void cleanupTestCase()
    {
        // Decoded sounds are given up while the device is still open; the device goes last.
        platform::releaseSounds();
        platform::audio::close();
    }

    // The rows pin the name rule: the last three letters must be wav in any mix of case, with or
    // without a dot before them, so xwav passes while done.wave and done.wav.bak do not. The path
    // must also lead to a regular file, directly or through a link, and a name that begins with a
    // dot is passed over.
    void playsOnlyWavFilesThatExist_data()
    {
        QTest::addColumn<Node>("node");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("played");

        QTest::newRow("lower case") << Node::File << "voice/done.wav" << true;
        QTest::newRow("upper case") << Node::File << "voice/DONE.WAV" << true;
        QTest::newRow("mixed case") << Node::File << "voice/Done.Wav" << true;
        QTest::newRow("wav without a dot") << Node::File << "voice/xwav" << true;
        QTest::newRow("link to a file") << Node::LinkToFile << "voice/ok.wav" << true;
        QTest::newRow("blanks and non-ASCII letters") << Node::File << "ääni kansio/hyvä ääni.wav" << true;
        QTest::newRow("longer extension") << Node::File << "voice/done.wave" << false;
        QTest::newRow("other extension") << Node::File << "voice/done.mp3" << false;
        QTest::newRow("wav inside the name") << Node::File << "voice/done.wav.bak" << false;
        QTest::newRow("hidden file") << Node::File << "voice/.done.wav" << false;
        QTest::newRow("folder named like a wav") << Node::Folder << "voice/done.wav" << false;
        QTest::newRow("missing file") << Node::Nothing << "voice/done.wav" << false;
        QTest::newRow("missing folder") << Node::Nothing << "no voice/done.wav" << false;
        QTest::newRow("FIFO") << Node::Fifo << "voice/done.wav" << false;
        QTest::newRow("dangling link") << Node::DanglingLink << "voice/done.wav" << false;
        QTest::newRow("empty path") << Node::Nothing << "" << false;
    }

    void playsOnlyWavFilesThatExist()
    {
        QFETCH(Node, node);
        QFETCH(QString, name);
        QFETCH(bool, played);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // An empty name has to arrive as an empty path; joined to the directory it would name the
        // directory instead.
        const QString path = name.isEmpty() ? QString() : dir.filePath(name);
        QVERIFY(testsupport::makeNode(path, node, testsupport::toneWav(0.01)));
        recordSounds();

        QElapsedTimer timer;
        timer.start();
        modZorvanti::PlaySoundFile(path);
        // Opening a FIFO for reading normally waits for a writer, so a check that simply opened
        // the file would hang on that row.
        QVERIFY(timer.elapsed() < 1000);

        if (played) {
            // Exactly one call, with the path unchanged: a link is handed on under its own name,
            // not that of its target.
            QCOMPARE(m_played.size(), 1);
            QCOMPARE(m_played.first().path, path);
            QCOMPARE(m_played.first().flags, platform::SND_SYNC);
        } else {
            QVERIFY(m_played.isEmpty());
        }
    }

    void failedPlayStaysSilent_data()
    {
        QTest::addColumn<bool>("throws");
        QTest::newRow("play fails") << false;
        QTest::newRow("play raises an error") << true;
    }

    // PlaySoundFile() has to absorb both kinds of failure, a false result and an exception. The
    // counter shows that the player was really reached and was not tried a second time.
    void failedPlayStaysSilent()
    {
        QFETCH(bool, throws);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("done.wav"));
        QVERIFY(testsupport::writeFile(path, testsupport::toneWav(0.01)));
        int calls = 0;
        platform::setSoundPlayer([&calls, throws](const QString &, unsigned) -> bool {
            ++calls;
            if (throws)
                throw std::runtime_error("drive not ready");
            return false;
        });

        QVERIFY_THROWS_NO_EXCEPTION(modZorvanti::PlaySoundFile(path));
        QCOMPARE(calls, 1);
    }

    void replacedPlayerHearsEveryCall()
    {
        // The folder does not exist, yet the first call succeeds: an installed player gets the
        // request without a check of the file, and the encoded name is turned back into the same
        // path.
        const QString path = QStringLiteral("/no such folder/ääni.wav");
        recordSounds(true);
        QVERIFY(platform::sndPlaySoundA(QFile::encodeName(path), 0));
        QCOMPARE(m_played.size(), 1);
        QCOMPARE(m_played.first().path, path);

        platform::setSoundPlayer({});
        // With the substitute gone, the same call meets the real player and fails for want of a
        // file; the list stays at one entry.
        QVERIFY(!platform::sndPlaySoundA(QFile::encodeName(path), 0));
        QCOMPARE(m_played.size(), 1);
    }

    // heardMs is the playing time of the samples that are present, whatever the header claims.
    // With placeholder sizes the sound therefore runs to the end of the file, still 300 ms.
    void playsToTheEndBeforeReturning_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("wav");
        QTest::addColumn<int>("heardMs");

        using testsupport::toneWav;
        using testsupport::WavFormat;
        QTest::newRow("16-bit stereo 44100 Hz") << "done.wav" << toneWav(0.3) << 300;
        QTest::newRow("8-bit mono 11025 Hz")
            << "done.wav" << toneWav(0.3, WavFormat{11025, 1, 8, false}) << 300;
        QTest::newRow("float stereo 48000 Hz")
            << "done.wav" << toneWav(0.3, WavFormat{48000, 2, 32, true}) << 300;
        QTest::newRow("blanks and non-ASCII letters in the path")
            << "ääni kansio/hyvä ääni.wav" << toneWav(0.3) << 300;
        QTest::newRow("sizes left as placeholders")
            << "done.wav" << withPlaceholderSizes(toneWav(0.3)) << 300;
        // The header promises one second, but 8820 frames of 4 bytes remain behind its 44 bytes,
        // and 8820 / 44100 s is 200 ms.
        QTest::newRow("samples cut short") << "done.wav" << toneWav(1.0).left(44 + 4 * 8820) << 200;
    }

    void playsToTheEndBeforeReturning()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, wav);
        QFETCH(int, heardMs);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QVERIFY(testsupport::writeFile(path, wav));

        QElapsedTimer timer;
        timer.start();
        QVERIFY(platform::sndPlaySoundA(QFile::encodeName(path), platform::SND_SYNC));
        const qint64 elapsed = timer.elapsed();
        // The lower bound shows that the call waits for the sound, the upper one that it adds no
        // long tail. For 300 ms the window is 290 to 900 ms. For the cut file it is 190 to 800 ms,
        // so filling up the promised second with silence would fail.
        QVERIFY2(elapsed >= heardMs - 10, qPrintable(QStringLiteral("returned after %1 ms").arg(elapsed)));
        QVERIFY2(elapsed <= heardMs + 600, qPrintable(QStringLiteral("returned after %1 ms").arg(elapsed)));
    }

    // A sizeOnDisk of 0 leaves the file as it was made; a larger value stretches it afterwards.
    // The asked name is what the player gets, and in the NUL and empty rows it differs from the
    // done.wav that the test sets up.
    void refusesWhatIsNotAPlayableWav_data()
    {
        QTest::addColumn<Node>("node");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<qint64>("sizeOnDisk");
        QTest::addColumn<QString>("asked");

        using testsupport::WavFormat;
        const QByteArray wav = testsupport::toneWav(0.3);
        const QString name = QStringLiteral("done.wav");
        QTest::newRow("text") << Node::File << QByteArray("not a sound\n") << qint64{0} << name;
        QTest::newRow("zero bytes") << Node::File << QByteArray() << qint64{0} << name;
        // 30 bytes stop inside the format chunk; the 36 bytes of the next row hold it whole and
        // stop where the data chunk would begin.
        QTest::newRow("header cut short") << Node::File << wav.left(30) << qint64{0} << name;
        QTest::newRow("no data chunk") << Node::File << wav.left(36) << qint64{0} << name;
        QTest::newRow("no samples") << Node::File << testsupport::wavHeader({}, 0) << qint64{0} << name;
        QTest::newRow("other sound format") << Node::File << vocFile() << qint64{0} << name;
        // 40 << 20 is 41943040 bytes, or 40 MiB: a valid short tone at the front, then zeros added
        // by the resize.
        QTest::newRow("larger than any sound effect") << Node::File << wav << qint64{40 << 20} << name;
        // At 8000 bytes a second, 200 s make 1600000 bytes plus the header, far below the 40 MiB
        // of the row above, so this row is about playing time rather than file size.
        QTest::newRow("longer than any sound effect")
            << Node::File << testsupport::wavHeader(WavFormat{8000, 1, 8, false}, 8000 * 200)
            << qint64{8000 * 200 + 44} << name;
        QTest::newRow("folder") << Node::Folder << QByteArray() << qint64{0} << name;
        QTest::newRow("FIFO") << Node::Fifo << QByteArray() << qint64{0} << name;
        QTest::newRow("dangling link") << Node::DanglingLink << QByteArray() << qint64{0} << name;
        QTest::newRow("link to a device") << Node::LinkToDevice << QByteArray() << qint64{0} << name;
        // Read as a C string, this path ends at the NUL and names the valid done.wav, so a player
        // that overlooked the NUL would play it.
        QTest::newRow("NUL inside the path")
            << Node::File << wav << qint64{0} << name + QChar(u'\0') + QStringLiteral(".bak");
        QTest::newRow("empty path") << Node::Nothing << QByteArray() << qint64{0} << QString();
    }

    void refusesWhatIsNotAPlayableWav()
    {
        QFETCH(Node, node);
        QFETCH(QByteArray, contents);
        QFETCH(qint64, sizeOnDisk);
        QFETCH(QString, asked);
        QTemporaryDir dir;
        const QString created = dir.filePath(QStringLiteral("done.wav"));
        QVERIFY(testsupport::makeNode(created, node, contents));
        if (sizeOnDisk > 0)
            QVERIFY(QFile::resize(created, sizeOnDisk));
        const QString path = asked.isEmpty() ? QString() : dir.path() + QLatin1Char('/') + asked;
        // The counter runs on across the tests of this process, so the rows compare it with its
        // earlier value. No change means the file was turned away before it counted as decoded.
        const int decodedBefore = platform::soundDecodeCount();

        QElapsedTimer timer;
        timer.start();
        QVERIFY(!platform::sndPlaySoundA(QFile::encodeName(path), platform::SND_SYNC));
        QVERIFY2(timer.elapsed() < 1000, "a refused file must not hold the game");
        QCOMPARE(platform::soundDecodeCount(), decodedBefore);
    }

    void placeholderSizesNeedNoHugeBuffer()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the address sanitizer needs more address space than the bound");
#endif
        QTemporaryDir dir;
        const QString wav = dir.filePath(QStringLiteral("done.wav"));
        // The data chunk claims 4 GiB; the player gets 1 GiB of address space.
        QVERIFY(testsupport::writeFile(wav, withPlaceholderSizes(testsupport::toneWav(0.3))));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The dummy driver lets the tool play without sound hardware.
        environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
        QProcess player;
        player.setProcessEnvironment(environment);
        // The modifier runs in the child between fork and exec, so the limit binds the tool and
        // not this process. Little is allowed at that point, hence a single system call and no
        // allocation.
        player.setChildProcessModifier([] {
            constexpr rlim_t kAddressSpace = rlim_t{1} << 30;
            const rlimit bound{kAddressSpace, kAddressSpace};
            ::setrlimit(RLIMIT_AS, &bound);
        });
        player.start(QStringLiteral(ZORVANTI_PLAYWAV), {wav});
        QVERIFY(player.waitForStarted());
        const QByteArray report = reportOf(player);
        QVERIFY(player.waitForFinished(5000));
        // A buffer of the claimed size could not be had under the limit, so success shows that
        // memory is sized by what the file holds.
        QVERIFY2(report.contains("result=true"), report.constData());
    }

    void refusesUnreadableFile()
    {
        QTemporaryDir dir;
        // A temporary directory is open to its owner alone. Others get read and search rights
        // here, so that after the switch of user it is the file's own mode that bars the way.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                      QFile::ReadOther | QFile::ExeOther));
        const QString path = dir.filePath(QStringLiteral("done.wav"));
        QVERIFY(testsupport::writeFile(path, testsupport::toneWav(0.3)));
        // Write permission without read also stops the owner, which covers a run that does not
        // start as root.
        QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
        const int decodedBefore = platform::soundDecodeCount();

        // Declared after dir and so destroyed before it: the original user is back when the
        // directory is removed.
        OrdinaryUser user;
        QVERIFY2(!QFile(path).open(QIODevice::ReadOnly), "the fixture should be unreadable");
        QVERIFY(!platform::sndPlaySoundA(QFile::encodeName(path), platform::SND_SYNC));
        QCOMPARE(platform::soundDecodeCount(), decodedBefore);
    }

    void refusesAnythingButSynchronousPlay()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("done.wav"));
        QVERIFY(testsupport::writeFile(path, testsupport::toneWav(0.3)));
        QElapsedTimer timer;
        timer.start();
        // Played through, this file would take 300 ms, so an answer within 100 ms shows that the
        // request is turned down and not played synchronously instead.
        QVERIFY(!platform::sndPlaySoundA(QFile::encodeName(path), 0x0001));
        QVERIFY(timer.elapsed() < 100);
    }

    // The count goes up when a file is decoded and stays put when the kept sound is used again, so
    // the number after each play tells which of the two happened.
    void decodesEachVersionOfAFileOnce()
    {
        QTemporaryDir dir;
        const QString first = dir.filePath(QStringLiteral("done.wav"));
        const QString second = dir.filePath(QStringLiteral("ok.wav"));
        QVERIFY(testsupport::writeFile(first, testsupport::toneWav(0.05)));
        QVERIFY(testsupport::writeFile(second, testsupport::toneWav(0.05)));
        const auto play = [](const QString &path) {
            return platform::sndPlaySoundA(QFile::encodeName(path), platform::SND_SYNC);
        };
        const int start = platform::soundDecodeCount();

        QVERIFY(play(first));
        QCOMPARE(platform::soundDecodeCount(), start + 1);
        QVERIFY(play(first));
        QCOMPARE(platform::soundDecodeCount(), start + 1);
        QVERIFY(play(second));
        QCOMPARE(platform::soundDecodeCount(), start + 2);

        // A new version of the file, first of another size, then of the same
        // size with a newer time.
        QVERIFY(testsupport::writeFile(first, testsupport::toneWav(0.06)));
        QVERIFY(play(first));
        QCOMPARE(platform::soundDecodeCount(), start + 3);
        QVERIFY(testsupport::writeFile(first, testsupport::toneWav(0.06, {}, 0.25)));
        QFile rewritten(first);
        QVERIFY(rewritten.open(QIODevice::ReadWrite));
        // Two writes close together may get the same time stamp; moving it 60 s ahead makes the
        // difference certain.
        QVERIFY(rewritten.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                      QFileDevice::FileModificationTime));
        rewritten.close();
        QVERIFY(play(first));
        QCOMPARE(platform::soundDecodeCount(), start + 4);

        platform::releaseSounds();
        // This file was decoded before and has not changed, so a further decode shows that
        // releaseSounds() dropped the kept sound.
        QVERIFY(play(second));
        QCOMPARE(platform::soundDecodeCount(), start + 5);
    }

    void deviceTroubleNeverHoldsTheGame_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("device");
        QTest::addColumn<int>("limitMs");

        QTest::newRow("no sound device") << "no-such-driver"
                                         << "none" << 1000;
        // A device whose output nobody takes stops after its first buffers: the
        // one-second tone, the 2.5 s a freshly opened output may be held, and slack.
        QTest::newRow("stalled device") << "disk"
                                        << "open" << 1000 + 2500 + 1000;
    }

    void deviceTroubleNeverHoldsTheGame()
    {
        QFETCH(QString, driver);
        QFETCH(QString, device);
        QFETCH(int, limitMs);
        QTemporaryDir dir;
        const QString wav = dir.filePath(QStringLiteral("done.wav"));
        QVERIFY(testsupport::writeFile(wav, testsupport::toneWav(1.0)));
        const QString output = dir.filePath(QStringLiteral("output"));
        // SDL's disk driver writes its sound to the file named in SDL_DISKAUDIOFILE. A FIFO in
        // that place fills up when nobody reads it and then blocks the writer.
        QVERIFY(::mkfifo(QFile::encodeName(output).constData(), 0600) == 0);
        // Held open and never read, so the device can start and then stalls.
        int unreadEnd = ::open(QFile::encodeName(output).constData(), O_RDONLY | O_NONBLOCK);
        // O_NONBLOCK lets the read end open before there is a writer. It has to be open before the
        // tool starts, or the tool's own open for writing could block.
        QVERIFY(unreadEnd >= 0);
        // A failed QVERIFY returns at once, and the guard closes the descriptor on those paths.
        // Setting -1 after a close keeps the same number from being closed twice.
        const auto closeEnd = qScopeGuard([&unreadEnd] {
            if (unreadEnd >= 0)
                ::close(unreadEnd);
            unreadEnd = -1;
        });

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("SDL_AUDIODRIVER"), driver);
        environment.insert(QStringLiteral("SDL_DISKAUDIOFILE"), output);
        QProcess player;
        player.setProcessEnvironment(environment);
        player.start(QStringLiteral(ZORVANTI_PLAYWAV), {wav});
        QVERIFY(player.waitForStarted());
        const QByteArray report = reportOf(player);
        // Closing the output lets a stalled player end.
        ::close(unreadEnd);
        unreadEnd = -1;
        // A tool still running after 5 s is killed, and the wait below collects it before the
        // QProcess object goes away.
        if (!player.waitForFinished(5000))
            player.kill();
        player.waitForFinished(1000);

        QVERIFY2(report.contains("device=" + device.toUtf8()), report.constData());
        QVERIFY2(report.contains("result=false"), report.constData());
        // 11 is the length of "elapsed-ms=", so the number starts here and runs to the next space.
        // The tool reports this time itself, so the waits in this function do not add to it.
        const qsizetype at = report.indexOf("elapsed-ms=") + 11;
        const int elapsed = report.mid(at, report.indexOf(' ', at) - at).toInt();
        QVERIFY2(elapsed <= limitMs, report.constData());
    }
};

// The .moc file is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_GUILESS_MAIN(SoundEffectsTest)
#include "tst_soundeffects.moc"

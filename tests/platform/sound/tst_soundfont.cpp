/*
 * Plays MIDI files through MCI command strings and watches when a soundfont is loaded: not at
 * open, once at the first play, and not again for later pieces. The evidence is the sequencer's
 * load count and the resident memory of the process. The first step ends by setting the folder
 * that all later steps load from, and the second leaves its piece open for the third to play and
 * close.
 */
#include "platform/sound/Mci.h"
#include "platform/sound/Sequencer.h"
#include "support/MidiFixture.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using platform::MciError;

namespace {

// Turns the integer result into MciError so that failures print and compare as one type. No return
// buffer and no callback are passed.
MciError send(const QByteArray &command)
{
    return MciError(platform::mciSendStringA(command.constData(), nullptr, 0, nullptr));
}

// The second field of statm counts resident pages, so 25600 pages of 4096 bytes give 100 MB. The
// result is 0 if the file cannot be opened.
double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toDouble() * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

} // namespace

// The functions run in order: the soundfont is loaded once per run, so each step sees what the
// ones before it left.
class SoundFontTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QByteArray m_first;
    QByteArray m_second;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Commands take the name as bytes in the file system's encoding, without quotes, so the
        // temporary path must not contain a blank.
        m_first = QFile::encodeName(m_dir.filePath(QStringLiteral("first.mid")));
        m_second = QFile::encodeName(m_dir.filePath(QStringLiteral("second.mid")));
        QVERIFY(testsupport::writeFile(QFile::decodeName(m_first), testsupport::heldNote(200)));
        QVERIFY(testsupport::writeFile(QFile::decodeName(m_second),
                                       testsupport::midiPiece({{0, 100}, {100, 100, 67}})));
    }

    void withoutASoundFontNothingOpens()
    {
        QTemporaryDir empty;
        platform::sequencer::setSoundFontFolder(QFile::encodeName(empty.path()).toStdString());
        QCOMPARE(send("open " + m_first + " type sequencer"), MciError::NoSoundFont);
        QCOMPARE(platform::sequencer::loadedSoundFonts(), 0);
        // The folder setting outlives this slot, while the empty folder is deleted at its end. The
        // later steps need a soundfont in the folder set here.
        platform::sequencer::setSoundFontFolder("/usr/share/sounds/sf2");
    }

    void openingLoadsNoSoundFont()
    {
        QCOMPARE(send("open " + m_first + " type sequencer"), MciError::None);
        QCOMPARE(platform::sequencer::loadedSoundFonts(), 0);
    }

    void theFirstPlayLoadsItOnce()
    {
        const double before = residentMegabytes();
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(send("play " + m_first + " from 0"), MciError::None);
        const qint64 took = clock.elapsed();
        const double after = residentMegabytes();
        qInfo("first play took %lld ms; resident memory %.1f MB before the soundfont, %.1f MB after", took,
              before, after);
        // The count is read straight after play returns, so the load has to be finished by then.
        // The time taken is only reported, not limited.
        QCOMPARE(platform::sequencer::loadedSoundFonts(), 1);
        QVERIFY(after > before + 1.0);
        QCOMPARE(send("close " + m_first), MciError::None);
    }

    void laterPiecesUseTheSameSoundFont()
    {
        const double before = residentMegabytes();
        // Changes pieces and then returns to one already played, so neither a new file nor a
        // repeated one may load the soundfont again.
        for (const QByteArray &piece : {m_second, m_first, m_second}) {
            QCOMPARE(send("open " + piece + " type sequencer"), MciError::None);
            QCOMPARE(send("play " + piece + " from 0"), MciError::None);
            QTest::qWait(50);
            QCOMPARE(send("close " + piece), MciError::None);
        }
        QCOMPARE(platform::sequencer::loadedSoundFonts(), 1);
        // The margin of 2 MB covers all three rounds together, leaving room for ordinary
        // allocations.
        QVERIFY2(residentMegabytes() < before + 2.0, "a soundfont's worth of memory more");
    }
};

QTEST_GUILESS_MAIN(SoundFontTest)
#include "tst_soundfont.moc"

/*
 * Drives the music player of Module1 through the commands it sends, the window procedure it
 * installs and the sequencer that plays. The state lies in the global MidiPlayer, which init()
 * clears before a test and cleanup() winds down after it. A Recorder sits in the command hook and
 * either answers a command itself or lets the interpreter run it, so some tests check the text
 * alone while others really play a 300 ms tune. Choosing a piece stops and unhooks, then plays and
 * hooks again; when the piece ends, a notice to the hooked window makes MidiWindowProc play it
 * once more.
 */
#include "platform/sound/Mci.h"
#include "platform/sound/Sequencer.h"
#include "platform/system/ShortPath.h"
#include "sound/Module1.h"
#include "support/MidiFixture.h"
#include "support/RoutedWindow.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <map>

using Module1::MidiPlayer;
using testsupport::RoutedWindow;

namespace {

struct Sent
{
    // A copy of its own, as the hook is handed a plain pointer.
    QByteArray command;
    // The window given for notices; null for a close.
    QWidget *callback;
    // Counted from the making of the Recorder.
    qint64 at; // ms
};

// Records every command string. Answers from answers by verb, or passes the command on to the
// real interpreter when answers has none for it.
struct Recorder
{
    std::vector<Sent> sent;
    // Keyed by the first word of the command. A verb listed here does not reach the interpreter,
    // so it neither makes a sound nor leads to a notice.
    std::map<QByteArray, std::uint32_t> answers;
    QElapsedTimer clock;

    // The hook holds this, so a Recorder has to stay where it was made for as long as it is
    // installed. There is one hook for the process, hence one Recorder at a time.
    Recorder()
    {
        clock.start();
        platform::setMciSendStringHook(
            [this](const char *command, char *text, std::uint32_t length, QWidget *cb) {
                sent.push_back({QByteArray(command), cb, clock.elapsed()});
                // "play x.mid from 0 notify" gives "play".
                const QByteArray verb = QByteArray(command).split(' ').value(0);
                if (const auto answer = answers.find(verb); answer != answers.end())
                    return answer->second;
                return platform::runMciCommand(command, text, length, cb);
            });
    }
    // Takes the hook out before the members go; a later command would otherwise call into a
    // destroyed object.
    ~Recorder() { platform::setMciSendStringHook({}); }

    QList<QByteArray> commands() const
    {
        QList<QByteArray> result;
        for (const Sent &s : sent)
            result << s.command;
        return result;
    }

    // The moments at which a play was sent. The differences between neighbours tell how long one
    // round of the loop takes.
    std::vector<qint64> playTimes() const
    {
        std::vector<qint64> times;
        for (const Sent &s : sent) {
            if (s.command.startsWith("play "))
                times.push_back(s.at);
        }
        return times;
    }
};

// Empty when the path has no short form, for example because the file is missing; the tests check
// for that before using it.
QByteArray shortFormOf(const QString &path)
{
    char buffer[4096];
    const std::uint32_t length =
        platform::GetShortPathNameA(QFile::encodeName(path).constData(), buffer, sizeof buffer);
    return QByteArray(buffer, length);
}

// What musa_off_Click and Form_Unload do.
void musicOff()
{
    Module1::StopMidi();
    Module1::UnhookWindow();
}

// What musa_on_Click does around a dialog that gives file.
void chooseMusic(QWidget *window, const QString &file)
{
    // Closes the piece that was playing while the player still holds its name. The second pair of
    // calls below runs with the new file and window in place, so its close names the new file.
    musicOff();
    MidiPlayer.windowHandle = window;
    MidiPlayer.midiFile = file;
    Module1::StopMidi();
    Module1::UnhookWindow();
    // Notices already posted are delivered here, while the window has its own procedure, so they
    // cannot start a replay of the new piece.
    QCoreApplication::processEvents();
    Module1::PlayMidi();
    // Runs whether or not PlayMidi() succeeded, so a choice that cannot play still leaves the
    // window hooked.
    Module1::HookWindow();
}

std::uint32_t passedOn = 0;
// Takes the place of the procedure a window had before the hook. It notes the message, and its 42
// lets a test see that the answer came back through MidiWindowProc.
std::intptr_t previousProc(QWidget *, std::uint32_t message, std::uintptr_t, std::intptr_t)
{
    passedOn = message;
    return 42;
}

// The answer with which a Recorder lets a command fail; 0 is success.
constexpr std::uint32_t kFails = 275;

} // namespace

class Module1Test : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_tune; // 300 ms, in a folder with blanks and non-ASCII letters
    // Worked out once in initTestCase(). Files that later tests add to the same folder must not
    // change this alias.
    QByteArray m_tuneShort;

    // Creates missing folders and returns the full path. It ends the run with qFatal() because
    // QVERIFY, which returns without a value, cannot be used in a function that has a result.
    QString write(const QString &name, const QByteArray &bytes)
    {
        QString path = m_dir.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        if (!testsupport::writeFile(path, bytes))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    // A 300 ms tune at a path of length characters: below m_dir, then folders, padded with
    // ASCII folders and the file's name to the length asked for.
    QString writeAtLength(const QString &folders, int length)
    {
        // For length 400 and a path of 40 characters so far, 359 are left for a name. Two folders
        // of 150, each with its slash, bring the path to 342 and leave 57: 53 letters and ".mid".
        // With the slash that makes 342 + 1 + 57 = 400.
        constexpr int kPadding = 150;
        QString path = m_dir.filePath(folders);
        const auto room = [&] { return length - int(path.size()) - 1; };
        // The loop goes on only while at least 9 characters remain after another folder, and it
        // stops with at most 159, which fits into one file name.
        while (room() > kPadding + 1 + 8)
            path += QLatin1Char('/') + QString(kPadding, QLatin1Char('k'));
        // Five characters are the least: one letter and ".mid". A long temporary folder can use up
        // the room of the shortest rows.
        if (room() < 5)
            qFatal("no room for a file name in %d characters below %s", length, qPrintable(path));
        path += QLatin1Char('/') + QString(room() - 4, QLatin1Char('t')) + QStringLiteral(".mid");
        // write() puts m_dir in front again, so it gets the path relative to that folder.
        return write(QDir(m_dir.path()).relativeFilePath(path), testsupport::heldNote(300));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_tune = write(QStringLiteral("Oma musiikki/Kesä laulu.mid"), testsupport::heldNote(300));
        m_tuneShort = shortFormOf(m_tune);
        QVERIFY(!m_tuneShort.isEmpty() && !m_tuneShort.contains(' '));
    }

    void init()
    {
        // The player outlives a test. A leftover open flag or procedure would change which
        // commands the next test sees.
        MidiPlayer = {};
        passedOn = 0;
    }

    void cleanup()
    {
        // Whatever a test left open is closed; its window is gone by now.
        platform::setMciSendStringHook({});
        MidiPlayer.windowHandle = nullptr;
        // The Recorder's hook is out by now, so this close goes to the interpreter, and a tune
        // that still sounds is stopped.
        musicOff();
        QVERIFY(!platform::sequencer::isPlaying());
    }

    void playMidiOpensOnlyAClosedDevice_data()
    {
        QTest::addColumn<bool>("openBefore");
        // openResult and playResult are the answers of the Recorder, not outcomes to check; verbs
        // lists the commands that must have been sent.
        QTest::addColumn<std::uint32_t>("openResult");
        QTest::addColumn<std::uint32_t>("playResult");
        QTest::addColumn<QStringList>("verbs");
        QTest::addColumn<bool>("openAfter");

        QTest::newRow("open and play succeed") << false << 0u << 0u << QStringList{"open", "play"} << true;
        QTest::newRow("open fails: no play") << false << kFails << 0u << QStringList{"open"} << false;
        // A device that this very call opened does not stay marked as open when its play fails.
        // The last row differs: one that was open before the call stays open.
        QTest::newRow("play fails") << false << 0u << kFails << QStringList{"open", "play"} << false;
        // The open would fail if it were sent, so a player that ignored deviceOpen would show up
        // here.
        QTest::newRow("already open: play only") << true << kFails << 0u << QStringList{"play"} << true;
        QTest::newRow("already open, play fails: stays open")
            << true << 0u << kFails << QStringList{"play"} << true;
    }

    void playMidiOpensOnlyAClosedDevice()
    {
        QFETCH(bool, openBefore);
        QFETCH(std::uint32_t, openResult);
        QFETCH(std::uint32_t, playResult);
        QFETCH(QStringList, verbs);
        Recorder recorder;
        // With both verbs answered, the rows run without any sound.
        recorder.answers = {{"open", openResult}, {"play", playResult}};
        RoutedWindow window;
        MidiPlayer.windowHandle = &window;
        MidiPlayer.midiFile = m_tune;
        MidiPlayer.deviceOpen = openBefore;

        Module1::PlayMidi();

        // PlayMidi() puts the short form into the player in place of the chosen path, in these
        // rows even where the open fails. StopMidi() can then close by the same name.
        QCOMPARE(QFile::encodeName(MidiPlayer.midiFile), m_tuneShort);
        QStringList expected;
        for (const QString &verb : verbs)
            expected << (verb == "open" ? "open " + m_tuneShort + " type sequencer"
                                        : "play " + m_tuneShort + " from 0 notify");
        QStringList commands;
        for (const QByteArray &c : recorder.commands())
            commands << QString::fromUtf8(c);
        QCOMPARE(commands, expected);
        // Both open and play must carry the window, which is where the notice of the end is to
        // arrive.
        for (const Sent &s : recorder.sent)
            QCOMPARE(s.callback, &window);
        // QTEST fetches the column openAfter by itself, which is why there is no QFETCH for it
        // above.
        QTEST(MidiPlayer.deviceOpen, "openAfter");
    }

    void stopMidiClosesByNameAndForgetsTheDevice_data()
    {
        QTest::addColumn<bool>("openBefore");
        QTest::addColumn<std::uint32_t>("closeResult");

        QTest::newRow("open, close succeeds") << true << 0u;
        QTest::newRow("open, close fails") << true << kFails;
        // The close is sent even when nothing is open, and its failure has no further effect.
        QTest::newRow("nothing open") << false << kFails;
    }

    void stopMidiClosesByNameAndForgetsTheDevice()
    {
        QFETCH(bool, openBefore);
        QFETCH(std::uint32_t, closeResult);
        Recorder recorder;
        recorder.answers = {{"close", closeResult}};
        RoutedWindow window;
        MidiPlayer.windowHandle = &window;
        MidiPlayer.midiFile = QString::fromUtf8(m_tuneShort);
        MidiPlayer.deviceOpen = openBefore;

        Module1::StopMidi();

        QCOMPARE(recorder.commands(), QList<QByteArray>{"close " + m_tuneShort});
        // Unlike open and play, a close names no window.
        QCOMPARE(recorder.sent.front().callback, nullptr);
        // The flag falls even where the close failed; otherwise the next PlayMidi() would skip its
        // open.
        QVERIFY(!MidiPlayer.deviceOpen);
        // File and window stay, so only the device is forgotten and PlayMidi() could start the
        // same piece again.
        QCOMPARE(MidiPlayer.midiFile, QString::fromUtf8(m_tuneShort));
        QCOMPARE(MidiPlayer.windowHandle, &window);
    }

    void everyPathOfAPlayableFilePlays_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("folder"); // the one folder of the path that is not padding

        const struct
        {
            const char *tag;
            const char *folder;
        } kinds[] = {
            {"plain", "musiikki"},
            {"blanks", "Oma musiikki"},
            {"Finnish letters", "Äänitteet"},
            {"blanks and Finnish letters", "Kesän sävelet"},
        };
        // 66 characters and a NUL just fill a buffer of 67 bytes, the first size tried in
        // tst_shortpath.cpp; 67 characters are one too many and need the second call. That holds
        // for the plain rows, as an alias changes the length. 120 and 400 lie well beyond.
        for (const int length : {66, 67, 120, 400}) {
            for (const auto &kind : kinds)
                QTest::addRow("%d characters, %s", length, kind.tag)
                    << length << QString::fromUtf8(kind.folder);
        }
    }

    void everyPathOfAPlayableFilePlays()
    {
        QFETCH(int, length);
        QFETCH(QString, folder);
        // The number as the top folder keeps the files of the different lengths apart.
        const QString path = writeAtLength(QString::number(length) + QLatin1Char('/') + folder, length);
        // Counts characters, not bytes: a letter such as ä takes two bytes in UTF-8, so those
        // paths are longer on disk.
        QCOMPARE(path.size(), length);
        const QByteArray shortForm = shortFormOf(path);
        QVERIFY(!shortForm.isEmpty() && !shortForm.contains(' '));
        // No answers are set, so open and play reach the interpreter and the file really has to be
        // playable.
        Recorder recorder;
        RoutedWindow window;
        MidiPlayer.windowHandle = &window;
        MidiPlayer.midiFile = path;

        Module1::PlayMidi();

        QCOMPARE(QFile::encodeName(MidiPlayer.midiFile), shortForm);
        QCOMPARE(recorder.commands(), (QList<QByteArray>{"open " + shortForm + " type sequencer",
                                                         "play " + shortForm + " from 0 notify"}));
        QVERIFY(MidiPlayer.deviceOpen);
        QVERIFY(platform::sequencer::isPlaying());
    }

    void midiWindowProcReplaysOnlyAPieceThatEnded_data()
    {
        QTest::addColumn<std::uint32_t>("message");
        QTest::addColumn<std::uintptr_t>("wParam");
        QTest::addColumn<bool>("replays");

        QTest::newRow("played to its end")
            << platform::MM_MCINOTIFY << platform::MCI_NOTIFY_SUCCESSFUL << true;
        QTest::newRow("superseded") << platform::MM_MCINOTIFY << platform::MCI_NOTIFY_SUPERSEDED << false;
        QTest::newRow("aborted") << platform::MM_MCINOTIFY << platform::MCI_NOTIFY_ABORTED << false;
        QTest::newRow("failed") << platform::MM_MCINOTIFY << platform::MCI_NOTIFY_FAILURE << false;
        // Same wParam as the end of a piece, but under another message: looking at wParam alone
        // would start a replay here.
        QTest::newRow("another message, same wParam")
            << platform::kQtEventMessage << std::uintptr_t(1) << false;
    }

    void midiWindowProcReplaysOnlyAPieceThatEnded()
    {
        QFETCH(std::uint32_t, message);
        QFETCH(std::uintptr_t, wParam);
        QFETCH(bool, replays);
        Recorder recorder;
        recorder.answers = {{"play", 0}};
        RoutedWindow window;
        // Sets the player up as if the window were hooked and the device open, without calling
        // HookWindow(): earlier procedure, window, file and open flag, in this order.
        MidiPlayer = {previousProc, &window, QString::fromUtf8(m_tuneShort), true};

        // The message goes on to the earlier procedure in each row, whether it led to a replay or
        // not, and the answer of that procedure is returned.
        QCOMPARE(Module1::MidiWindowProc(&window, message, wParam, 0), std::intptr_t(42));

        QCOMPARE(passedOn, message);
        // The replay is a lone play: the device is still open after the end of a piece, so no open
        // comes before it.
        const QList<QByteArray> expected =
            replays ? QList<QByteArray>{"play " + m_tuneShort + " from 0 notify"} : QList<QByteArray>{};
        QCOMPARE(recorder.commands(), expected);
    }

    void unhookBeforeAnyHookChangesNothing()
    {
        RoutedWindow window;
        MidiPlayer.windowHandle = &window;
        // init() has cleared prevWndProc, so there is nothing to put back. Installing that null
        // would cut the window off from its events, which the title change below would reveal.
        Module1::UnhookWindow();
        QVERIFY(platform::windowProcedure(&window) == platform::ownWindowProc);
        window.setWindowTitle(QStringLiteral("t"));
        QVERIFY(!window.handled.empty());
    }

    void hookKeepsTheOwnProcedureAndUnhookPutsItBack()
    {
        RoutedWindow window;
        MidiPlayer.windowHandle = &window;
        // The same order as in chooseMusic(), where an unhook comes before the first hook too.
        Module1::UnhookWindow();
        Module1::HookWindow();
        QVERIFY(platform::windowProcedure(&window) == Module1::MidiWindowProc);
        QVERIFY(MidiPlayer.prevWndProc == platform::ownWindowProc);
        // Drops the events of the window so far, so that exactly the title change is compared: it
        // must pass through the hook once, neither lost nor doubled.
        window.handled.clear();
        window.setWindowTitle(QStringLiteral("hooked"));
        QCOMPARE(window.handled, std::vector<QEvent::Type>{QEvent::WindowTitleChange});
        Module1::UnhookWindow();
        QVERIFY(platform::windowProcedure(&window) == platform::ownWindowProc);
        // The unhook keeps the remembered procedure, so a second unhook, as chooseMusic() makes,
        // puts the same one in again.
        QVERIFY(MidiPlayer.prevWndProc == platform::ownWindowProc);
    }

    // A window closed while hooked (a game window closed, another opened later): the player
    // forgets it, so that music off and the next choice reach only the window that is there.
    void aClosedWindowIsForgottenAndTheNextOneHooked()
    {
        // On the heap, so that it can be destroyed while it is still hooked.
        auto *closed = new RoutedWindow;
        MidiPlayer.windowHandle = closed;
        Module1::HookWindow();
        delete closed;
        // Nothing in the test sets this; the handle turns null when its window is destroyed.
        QVERIFY(MidiPlayer.windowHandle.isNull());
        Module1::UnhookWindow();
        Module1::HookWindow();
        // After the two calls without a window, the procedure remembered from the destroyed one is
        // gone and cannot end up in the next window.
        QVERIFY(MidiPlayer.prevWndProc == nullptr);

        RoutedWindow next;
        MidiPlayer.windowHandle = &next;
        Module1::UnhookWindow();
        Module1::HookWindow();
        QVERIFY(platform::windowProcedure(&next) == Module1::MidiWindowProc);
        QVERIFY(MidiPlayer.prevWndProc == platform::ownWindowProc);
        Module1::UnhookWindow();
        QVERIFY(platform::windowProcedure(&next) == platform::ownWindowProc);
    }

    void choosingAPieceLoopsItUntilMusicOff_data()
    {
        QTest::addColumn<QString>("tune");
        QTest::newRow("MIDI file") << m_tune;
        // The same notes inside a RIFF container, so both rows have the same length and can share
        // the time limits below.
        QTest::newRow("RIFF MIDI file") << write(QStringLiteral("Oma musiikki/Kesä laulu.rmi"),
                                                 testsupport::riffMidi(testsupport::heldNote(300)));
    }

    void choosingAPieceLoopsItUntilMusicOff()
    {
        QFETCH(QString, tune);
        const QByteArray tuneShort = shortFormOf(tune);
        Recorder recorder;
        RoutedWindow window;
        chooseMusic(&window, tune);
        QVERIFY(MidiPlayer.deviceOpen);
        QVERIFY(platform::sequencer::isPlaying());
        QVERIFY(platform::windowProcedure(&window) == Module1::MidiWindowProc);
        QCOMPARE(QFile::encodeName(MidiPlayer.midiFile), tuneShort);

        // Four plays give three intervals. The macro runs the event loop while it waits, which the
        // notices need to reach the window.
        QTRY_VERIFY_WITH_TIMEOUT(recorder.playTimes().size() >= 4, 5000);
        const std::vector<qint64> plays = recorder.playTimes();
        QStringList intervals;
        for (std::size_t i = 1; i < plays.size(); ++i)
            intervals << QString::number(plays[i] - plays[i - 1]);
        // Logged on success as well, so that a slow drift shows before a limit is broken.
        qInfo("ms from play to play of a 300 ms piece: %s", qPrintable(intervals.join(' ')));
        std::vector<qint64> sorted;
        for (std::size_t i = 1; i < plays.size(); ++i) {
            sorted.push_back(plays[i] - plays[i - 1]);
            // Never before the 300 ms piece has ended (give or take one device buffer).
            QVERIFY2(sorted.back() >= 275, qPrintable(intervals.join(' ')));
        }
        // The replay follows the end within 100 ms; the median, as a busy machine may delay one.
        std::sort(sorted.begin(), sorted.end());
        // With three intervals the index is 3 / 2 = 1, the middle one: 310, 320 and 900 pass with
        // 320, although one replay came late.
        QVERIFY2(sorted[sorted.size() / 2] <= 400, qPrintable(intervals.join(' ')));
        // Two plays in a row at the end: the loop neither closes nor opens the device between
        // rounds.
        QCOMPARE(recorder.commands().mid(recorder.commands().size() - 2),
                 (QList<QByteArray>{"play " + tuneShort + " from 0 notify",
                                    "play " + tuneShort + " from 0 notify"}));

        musicOff();
        QVERIFY(!MidiPlayer.deviceOpen);
        QVERIFY(!platform::sequencer::isPlaying());
        QVERIFY(platform::windowProcedure(&window) == platform::ownWindowProc);
        const std::size_t sentAtStop = recorder.sent.size();
        // More than twice the length of the piece, so a loop that was still alive would have sent
        // another play by the end of the wait.
        QTest::qWait(700);
        QCOMPARE(recorder.sent.size(), sentAtStop);
    }

    void choosingThePlayingPieceStartsItAgain()
    {
        Recorder recorder;
        RoutedWindow window;
        chooseMusic(&window, m_tune);
        // Only the commands of the second choice are to be compared.
        recorder.sent.clear();
        chooseMusic(&window, m_tune);
        // The playing device is closed before the dialog, by its short name; the close by the
        // dialog's name after it finds nothing to close.
        QCOMPARE(recorder.commands(),
                 (QList<QByteArray>{"close " + m_tuneShort, "close " + QFile::encodeName(m_tune),
                                    "open " + m_tuneShort + " type sequencer",
                                    "play " + m_tuneShort + " from 0 notify"}));
        QVERIFY(MidiPlayer.deviceOpen);
        QVERIFY(platform::sequencer::isPlaying());
        musicOff();
    }

    void aNoticeLeftFromTheClosedDeviceStartsNothing()
    {
        Recorder recorder;
        RoutedWindow window;
        chooseMusic(&window, m_tune);
        musicOff();
        recorder.sent.clear();
        // Posts the notice of a piece that played to its end, but after the hook is gone. It
        // reaches the window's own procedure, which must not send anything.
        platform::postWindowMessage(&window, platform::MM_MCINOTIFY, platform::MCI_NOTIFY_SUCCESSFUL, 1);
        // Delivers the notice at once, so that the checks below cannot run before it has arrived.
        QCoreApplication::sendPostedEvents(&window);
        QVERIFY(recorder.sent.empty());
        QVERIFY(!platform::sequencer::isPlaying());
    }

    void aTuneGoneWhilePlayingLeavesTheNextChoiceHeard_data()
    {
        QTest::addColumn<bool>("deleted");

        QTest::newRow("moved") << false;
        QTest::newRow("deleted") << true;
    }

    void aTuneGoneWhilePlayingLeavesTheNextChoiceHeard()
    {
        QFETCH(bool, deleted);
        // Written anew for each row, as the row before has moved or deleted it.
        const QString gone =
            write(QStringLiteral("Lähtevä kansio/Pois menevä.mid"), testsupport::heldNote(300));
        Recorder recorder;
        RoutedWindow window;
        chooseMusic(&window, gone);
        QVERIFY(platform::sequencer::isPlaying());
        // Has to be kept now: the failed replay empties midiFile, and a short form cannot be
        // worked out for a file that is gone.
        const QByteArray openedAs = QFile::encodeName(MidiPlayer.midiFile);

        if (deleted)
            QVERIFY(QFile::remove(gone));
        else
            QVERIFY(QFile::rename(gone, m_dir.filePath(QStringLiteral("muualla.mid"))));
        // The piece ends, and its replay finds no file by the name it had.
        QTRY_VERIFY_WITH_TIMEOUT(MidiPlayer.midiFile.isEmpty(), 10000);
        QVERIFY(!platform::sequencer::isPlaying());

        recorder.sent.clear();
        chooseMusic(&window, m_tune);

        // The first close must use the name by which the device was opened, although midiFile has
        // been empty since the failed replay. With another name the old device would not be the
        // one closed.
        QCOMPARE(recorder.commands().first(), "close " + openedAs);
        QVERIFY(MidiPlayer.deviceOpen);
        QVERIFY(platform::sequencer::isPlaying());
        QCOMPARE(QFile::encodeName(MidiPlayer.midiFile), m_tuneShort);
    }

    void aChoiceThatCannotPlayLeavesItHookedButSilent_data()
    {
        QTest::addColumn<QString>("file");

        QTest::newRow("cancelled dialog") << QString();
        QTest::newRow("missing file") << QStringLiteral("/no such folder/x.mid");
        // A marker, not a path: the test replaces it with a file that exists and ends in .mid but
        // holds plain text.
        QTest::newRow("text renamed .mid") << QStringLiteral("text");
    }

    void aChoiceThatCannotPlayLeavesItHookedButSilent()
    {
        QFETCH(QString, file);
        if (file == "text")
            file = write(QStringLiteral("Oma musiikki/teksti.mid"), "ei musiikkia\n");
        Recorder recorder;
        RoutedWindow window;
        // A good tune plays first, so the silence checked below also proves that the earlier piece
        // was stopped.
        chooseMusic(&window, m_tune);
        QVERIFY(platform::sequencer::isPlaying());

        chooseMusic(&window, file);

        QVERIFY(!MidiPlayer.deviceOpen);
        QVERIFY(!platform::sequencer::isPlaying());
        QVERIFY(platform::windowProcedure(&window) == Module1::MidiWindowProc);
        // The attempt ends with the open, even for the empty name of a cancelled dialog; no play
        // follows it.
        QVERIFY(recorder.commands().last().startsWith("open "));
        // Events still reach the window.
        window.handled.clear();
        window.setWindowTitle(QStringLiteral("silent"));
        // Exactly one event: the hook is in place and passes the title change on once.
        QCOMPARE(window.handled.size(), std::size_t(1));
    }
};

// The tests create widgets, which need the application object that this macro sets up first.
QTEST_MAIN(Module1Test)
#include "tst_module1.moc"

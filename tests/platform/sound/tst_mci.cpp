/*
 * Drives the MCI command strings (open, play, close) for MIDI files and checks the error codes and
 * the notices sent to a callback window. Each command goes through send(), and NoticeWindow
 * collects the notices that arrive while the test lets the event loop run. A device is known by
 * the exact text it was opened with, and the sequencer takes one device at a time. Because of
 * that, cleanup() closes every shared file after each row, or the next open would be refused.
 */
#include "platform/sound/Mci.h"
#include "platform/sound/Sequencer.h"
#include "platform/system/ShortPath.h"
#include "support/MidiFixture.h"

#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <sys/stat.h>

using platform::MciError;

// Lets the error code be a column of test data, which Qt passes around in a QVariant.
Q_DECLARE_METATYPE(platform::MciError)

namespace {

// A callback window that keeps the notices it gets.
class NoticeWindow : public QWidget
{
public:
    struct Notice
    {
        std::uintptr_t wParam;
        std::intptr_t lParam;
    };
    std::vector<Notice> notices;

    // Keeps the order of arrival, so a comparison checks the sequence of notices and not just
    // their number.
    std::vector<std::uintptr_t> values() const
    {
        std::vector<std::uintptr_t> result;
        for (const Notice &n : notices)
            result.push_back(n.wParam);
        return result;
    }

protected:
    bool event(QEvent *event) override
    {
        // Every window message is taken as handled, but only MM_MCINOTIFY is kept. Other events go
        // on to QWidget, which needs them to work as a window.
        if (event->type() == platform::WindowMessageEvent::eventType()) {
            const auto *message = static_cast<platform::WindowMessageEvent *>(event);
            if (message->message() == platform::MM_MCINOTIFY)
                notices.push_back({message->wParam(), message->lParam()});
            return true;
        }
        return QWidget::event(event);
    }
};

// Passes no return buffer and turns the numeric result into MciError, so a failed comparison is
// between named codes.
MciError send(const QByteArray &command, QWidget *callback = nullptr)
{
    return MciError(platform::mciSendStringA(command.constData(), nullptr, 0, callback));
}

using Values = std::vector<std::uintptr_t>;

} // namespace

class MciTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QByteArray m_short;  // 150 ms
    QByteArray m_medium; // 1.5 s
    QByteArray m_spaced; // in a folder with a blank, by its short form

    // Returns the path in the file system's encoding, ready to be put into a command. A failed
    // write ends the whole run, because the tests would otherwise report misleading errors.
    QByteArray write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        if (!testsupport::writeFile(path, bytes))
            qFatal("cannot write %s", qPrintable(path));
        return QFile::encodeName(path);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_short = write(QStringLiteral("short.mid"), testsupport::heldNote(150));
        m_medium = write(QStringLiteral("medium.mid"), testsupport::heldNote(1500));
        const QByteArray spaced =
            write(QStringLiteral("Oma musiikki/Äänet 1.mid"), testsupport::heldNote(150));
        // A blank separates the words of a command, so the file in "Oma musiikki" is addressed by
        // a short form.
        char buffer[1024];
        const std::uint32_t length = platform::GetShortPathNameA(spaced.constData(), buffer, sizeof buffer);
        // 0 means failure, and a result as large as the buffer or larger means that the text did
        // not fit; only a length below the buffer size can be used to build m_spaced.
        QVERIFY(length > 0 && length < sizeof buffer);
        m_spaced = QByteArray(buffer, length);
    }

    void cleanup()
    {
        // Most of these are not open after a given row. The error that close then returns is
        // ignored on purpose.
        for (const QByteArray &name : {m_short, m_medium, m_spaced})
            send("close " + name);
        QVERIFY(!platform::sequencer::isPlaying());
    }

    void openRefusesWhatCannotPlay_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<MciError>("error");

        QTest::newRow("missing") << "missing" << MciError::FileNotFound;
        QTest::newRow("zero bytes") << "empty" << MciError::NotMidiFile;
        QTest::newRow("text renamed .mid") << "text" << MciError::NotMidiFile;
        QTest::newRow("truncated") << "truncated" << MciError::NotMidiFile;
        QTest::newRow("absurd track count") << "tracks" << MciError::NotMidiFile;
        QTest::newRow("tempo zero") << "tempo" << MciError::NotMidiFile;
        QTest::newRow("RIFF MIDI file of text") << "riff-text" << MciError::NotMidiFile;
        QTest::newRow("folder named like the file") << "folder" << MciError::NotMidiFile;
        QTest::newRow("FIFO") << "fifo" << MciError::NotMidiFile;
    }

    void openRefusesWhatCannotPlay()
    {
        QFETCH(QString, kind);
        const QString path = m_dir.filePath(kind + QStringLiteral(".mid"));
        QByteArray bytes = testsupport::heldNote(100);
        // Each branch spoils one thing in a good file. Bytes 10 and 11 hold the track count in the
        // header of a MIDI file, so setting both to 0xff claims 65,535 tracks; the truncated file
        // only loses its last five bytes.
        if (kind == "empty")
            bytes.clear();
        else if (kind == "text")
            bytes = "la la la\n";
        else if (kind == "truncated")
            bytes.chop(5);
        else if (kind == "tracks")
            bytes[10] = bytes[11] = char(0xff);
        else if (kind == "tempo")
            bytes.replace(testsupport::kTempoOffset, 3, QByteArray(3, '\0'));
        else if (kind == "riff-text")
            bytes = testsupport::riffMidi("la la la\n");
        // The "missing" kind matches no branch, so nothing is created at the path.
        if (kind == "folder")
            QVERIFY(QDir().mkpath(path));
        else if (kind == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind != "missing")
            QVERIFY(testsupport::writeFile(path, bytes));

        const QByteArray name = QFile::encodeName(path);
        // QTEST compares with the row's "error" column. The refused open must leave no device
        // behind, so play and close that follow find nothing under this name.
        QTEST(send("open " + name + " type sequencer"), "error");
        QCOMPARE(send("play " + name + " from 0 notify"), MciError::DeviceNotOpen);
        QCOMPARE(send("close " + name), MciError::DeviceNotOpen);
        // The sequencer is still free for a good file.
        QCOMPARE(send("open " + m_short + " type sequencer"), MciError::None);
    }

    void devicesAreAddressedByTheTextTheyWereOpenedWith()
    {
        QCOMPARE(send("open " + m_spaced + " type sequencer"), MciError::None);
        // The same text again is reported as already open, while a different file gets
        // SequencerBusy. The order of the two checks matters, since the sequencer is taken in both
        // cases.
        QCOMPARE(send("open " + m_spaced + " type sequencer"), MciError::DeviceAlreadyOpen);
        QCOMPARE(send("open " + m_short + " type sequencer"), MciError::SequencerBusy);
        const QByteArray otherSpelling =
            QByteArray::fromStdString(platform::resolveShortPath(m_spaced.toStdString()));
        QVERIFY(!otherSpelling.isEmpty() && otherSpelling != m_spaced);
        QCOMPARE(send("play " + m_short + " from 0 notify"), MciError::DeviceNotOpen);
        QCOMPARE(send("play " + m_spaced + " from 0"), MciError::None);
        QVERIFY(platform::sequencer::isPlaying());
        QCOMPARE(send("close " + m_short), MciError::DeviceNotOpen);
        // Closing also stops the music, although the play was still running.
        QCOMPARE(send("close " + m_spaced), MciError::None);
        QVERIFY(!platform::sequencer::isPlaying());
        QCOMPARE(send("close " + m_spaced), MciError::DeviceNotOpen);
    }

    void returnTextIsEmptied()
    {
        // Filled beforehand so that the emptying can be seen. It has to happen for a failing
        // command too, as this one is.
        char text[16] = "leftover";
        QCOMPARE(platform::mciSendStringA("close nothing", text, sizeof text, nullptr),
                 std::uint32_t(MciError::DeviceNotOpen));
        QCOMPARE(text[0], '\0');
        // A null command is answered with an error, and with a null buffer of size 0 there is
        // nothing to empty.
        QCOMPARE(platform::mciSendStringA(nullptr, nullptr, 0, nullptr),
                 std::uint32_t(MciError::UnknownCommand));
    }

    void theEndOfThePieceIsNoticed_data()
    {
        QTest::addColumn<QByteArray>("flags");
        QTest::addColumn<bool>("withWindow");
        QTest::addColumn<Values>("expected");

        // A notice needs both the word "notify" and a window: each of the other two rows takes one
        // of them away and expects none.
        QTest::newRow("notify") << QByteArray(" from 0 notify") << true
                                << Values{platform::MCI_NOTIFY_SUCCESSFUL};
        QTest::newRow("no notify") << QByteArray(" from 0") << true << Values{};
        QTest::newRow("notify, no window") << QByteArray(" from 0 notify") << false << Values{};
    }

    void theEndOfThePieceIsNoticed()
    {
        QFETCH(QByteArray, flags);
        QFETCH(bool, withWindow);
        NoticeWindow window;
        QCOMPARE(send("open " + m_short + " type sequencer", &window), MciError::None);
        QCOMPARE(send("play " + m_short + flags, withWindow ? &window : nullptr), MciError::None);
        QVERIFY(platform::sequencer::isPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(!platform::sequencer::isPlaying(), 3000);
        // Lets events still on their way arrive, so a missing notice is not just a late one and a
        // surplus one is seen.
        QTest::qWait(50);
        QTEST(window.values(), "expected");
        if (!window.notices.empty())
            QVERIFY(window.notices.front().lParam > 0);
    }

    void aCutShortPlayGetsAnotherNotice_data()
    {
        QTest::addColumn<QByteArray>("then");
        QTest::addColumn<Values>("expected");

        // A new play of the device cuts the first short; the second then plays to its end.
        QTest::newRow("superseded") << QByteArray("play ")
                                    << Values{platform::MCI_NOTIFY_SUPERSEDED,
                                              platform::MCI_NOTIFY_SUCCESSFUL};
        // Closing ends the play for good, so one notice is expected, with no success after it.
        QTest::newRow("closed") << QByteArray("close ") << Values{platform::MCI_NOTIFY_ABORTED};
    }

    void aCutShortPlayGetsAnotherNotice()
    {
        QFETCH(QByteArray, then);
        QFETCH(Values, expected);
        NoticeWindow window;
        QCOMPARE(send("open " + m_medium + " type sequencer", &window), MciError::None);
        QCOMPARE(send("play " + m_medium + " from 0 notify", &window), MciError::None);
        // 100 ms into a piece of 1500 ms: it is still playing, and no notice may have come yet.
        QTest::qWait(100);
        QVERIFY(window.notices.empty());
        // Only the second play carries flags; close takes nothing but the name.
        const QByteArray flags = then == "play " ? QByteArray(" from 0 notify") : QByteArray();
        QCOMPARE(send(then + m_medium + flags, &window), MciError::None);
        // The superseded row has to wait for the second play to run its full 1.5 s, which the 3 s
        // limit leaves room for.
        QTRY_COMPARE_WITH_TIMEOUT(window.notices.size(), expected.size(), 3000);
        QCOMPARE(window.values(), expected);
        // Both notices concern the same device, so they carry the same lParam. With a single
        // notice, front and back are the same entry.
        QVERIFY(window.notices.front().lParam == window.notices.back().lParam);
        // The count is checked once more after a pause, so a notice too many is caught as well.
        QTest::qWait(100);
        QCOMPARE(window.notices.size(), expected.size());
    }

    void aGoneCallbackWindowGetsNothing()
    {
        // On the heap so that it can be deleted while the piece is still playing.
        auto *window = new NoticeWindow;
        QCOMPARE(send("open " + m_short + " type sequencer", window), MciError::None);
        QCOMPARE(send("play " + m_short + " from 0 notify", window), MciError::None);
        delete window;
        QTRY_VERIFY_WITH_TIMEOUT(!platform::sequencer::isPlaying(), 3000);
        QTest::qWait(50); // a notice to a deleted window would crash here
        // The device outlives the window it was opened with: it is still open and closes without
        // an error.
        QCOMPARE(send("close " + m_short), MciError::None);
    }
};

// The callback windows are widgets, so a full QApplication is needed here.
QTEST_MAIN(MciTest)
#include "tst_mci.moc"

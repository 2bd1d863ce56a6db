#include "platform/sound/MidiFile.h"
#include "support/MidiFixture.h"

#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using platform::MidiFileResult;
using testsupport::heldNote;

Q_DECLARE_METATYPE(platform::MidiFileResult)

namespace {

std::vector<std::uint8_t> bytesOf(const QByteArray &data)
{
    return {data.begin(), data.end()};
}

QByteArray patched(QByteArray data, int offset, const QByteArray &bytes)
{
    data.replace(offset, bytes.size(), bytes);
    return data;
}

} // namespace

class MidiFileTest : public QObject
{
    Q_OBJECT

private slots:
    void judgesTheBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("playable");

        const QByteArray good = heldNote(200);
        QTest::newRow("a held note") << good << true;
        QTest::newRow("several notes")
            << testsupport::midiPiece({{0, 100}, {100, 100, 64}, {200, 50, 67}}) << true;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("text") << QByteArray("This is not music, only a text file renamed.\n") << false;
        QTest::newRow("header only") << good.left(14) << false;
        QTest::newRow("truncated in the track") << good.left(good.size() - 3) << false;
        QTest::newRow("track longer than the file")
            << patched(good, 18, QByteArray::fromHex("7fffffff")) << false;
        QTest::newRow("header of other length") << patched(good, 4, QByteArray::fromHex("00000007")) << false;
        QTest::newRow("unknown format") << patched(good, 8, QByteArray::fromHex("0003")) << false;
        QTest::newRow("no tracks") << patched(good, 10, QByteArray::fromHex("0000")) << false;
        QTest::newRow("more tracks than there are")
            << patched(good, 10, QByteArray::fromHex("0002")) << false;
        QTest::newRow("absurd track count") << patched(good, 10, QByteArray::fromHex("ffff")) << false;
        QTest::newRow("zero ticks per beat") << patched(good, 12, QByteArray::fromHex("0000")) << false;
        QTest::newRow("SMPTE time") << patched(good, 12, QByteArray::fromHex("e728")) << false;
        QTest::newRow("tempo zero") << patched(good, testsupport::kTempoOffset, QByteArray::fromHex("000000"))
                                    << false;
        QTest::newRow("slowest tempo")
            << patched(good, testsupport::kTempoOffset, QByteArray::fromHex("ffffff")) << true;
        QTest::newRow("tempo of two bytes") << patched(good, 22, QByteArray::fromHex("00ff5102")) << false;
        QTest::newRow("no notes") << testsupport::midiPiece({}) << false;
        QTest::newRow("RIFF wrapper") << QByteArray("RIFF") + good << false;
        QTest::newRow("status byte of the system range")
            << patched(good, 22 + 7 + 1, QByteArray::fromHex("f1")) << false;
    }

    void judgesTheBytes()
    {
        QFETCH(QByteArray, bytes);
        QTEST(platform::isPlayableMidi(bytesOf(bytes)), "playable");
    }

    void readsPlainFilesOnly_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<MidiFileResult>("result");

        QTest::newRow("a MIDI file") << "midi" << MidiFileResult::Ok;
        QTest::newRow("missing") << "missing" << MidiFileResult::Missing;
        QTest::newRow("zero bytes") << "empty" << MidiFileResult::NotMidi;
        QTest::newRow("text renamed .mid") << "text" << MidiFileResult::NotMidi;
        QTest::newRow("folder named like the file") << "folder" << MidiFileResult::NotMidi;
        QTest::newRow("FIFO") << "fifo" << MidiFileResult::NotMidi;
        QTest::newRow("device") << "device" << MidiFileResult::NotMidi;
        QTest::newRow("unreadable") << "unreadable" << MidiFileResult::Unreadable;
    }

    void readsPlainFilesOnly()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString path = dir.filePath(QStringLiteral("tune.mid"));
        if (kind == "midi" || kind == "unreadable")
            QVERIFY(testsupport::writeFile(path, heldNote(100)));
        else if (kind == "empty")
            QVERIFY(testsupport::writeFile(path, {}));
        else if (kind == "text")
            QVERIFY(testsupport::writeFile(path, "MThd, or so it says\n"));
        else if (kind == "folder")
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("tune.mid")));
        else if (kind == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == "device")
            path = QStringLiteral("/dev/zero");
        if (kind == "unreadable") {
            if (::geteuid() == 0)
                QSKIP("root reads every file");
            QVERIFY(QFile::setPermissions(path, {}));
        }

        std::vector<std::uint8_t> bytes{1, 2, 3};
        QFETCH(MidiFileResult, result);
        QCOMPARE(platform::readMidiFile(QFile::encodeName(path).toStdString(), bytes), result);
        QCOMPARE(bytes.empty(), result != MidiFileResult::Ok);
        if (result == MidiFileResult::Ok)
            QCOMPARE(QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size())),
                     heldNote(100));
    }
};

QTEST_APPLESS_MAIN(MidiFileTest)
#include "tst_midifile.moc"

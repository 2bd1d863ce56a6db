/*
 * Checks MIDI input at three levels: the verdict on raw bytes, the span of playable bytes found in
 * a plain or RIFF-wrapped file, and the result of reading a path from disk. Most byte rows start
 * from a valid held note and change one field at a fixed offset, so a refusal can be traced to
 * that field. The RIFF rows wrap the same pieces in chunks, and the disk rows write them to a
 * temporary folder.
 */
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

// The signed or unsigned char values of the QByteArray become 0 to 255 here, so a byte ff is 255
// in the vector. The vector owns its copy and does not depend on the QByteArray afterwards.
std::vector<std::uint8_t> bytesOf(const QByteArray &data)
{
    return {data.begin(), data.end()};
}

// Takes the data by value, so the caller's piece stays intact for the next row. As many bytes are
// overwritten as are given, which keeps the length and all later offsets: patching offset 10 with
// 0002 changes bytes 10 and 11 only.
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
        // A MIDI header takes 14 bytes: tag at 0, length at 4, format at 8, track count at 10 and
        // time division at 12. The cut leaves it whole with no track behind it.
        QTest::newRow("header only") << good.left(14) << false;
        // The track's length field is left as it was, so it now reaches three bytes past the end.
        QTest::newRow("truncated in the track") << good.left(good.size() - 3) << false;
        // The first track chunk starts at 14, which puts its length field at 18 and its first
        // event at 22.
        QTest::newRow("track longer than the file")
            << patched(good, 18, QByteArray::fromHex("7fffffff")) << false;
        // The header length is 6 in a standard file; here it says 7 while the bytes that follow
        // are unchanged.
        QTest::newRow("header of other length") << patched(good, 4, QByteArray::fromHex("00000007")) << false;
        QTest::newRow("unknown format") << patched(good, 8, QByteArray::fromHex("0003")) << false;
        QTest::newRow("no tracks") << patched(good, 10, QByteArray::fromHex("0000")) << false;
        QTest::newRow("more tracks than there are")
            << patched(good, 10, QByteArray::fromHex("0002")) << false;
        QTest::newRow("absurd track count") << patched(good, 10, QByteArray::fromHex("ffff")) << false;
        QTest::newRow("zero ticks per beat") << patched(good, 12, QByteArray::fromHex("0000")) << false;
        // A division with its top bit set means SMPTE time: e7 is -25 as a signed byte, for 25
        // frames a second, and 28 is 40 ticks a frame.
        QTest::newRow("SMPTE time") << patched(good, 12, QByteArray::fromHex("e728")) << false;
        QTest::newRow("tempo zero") << patched(good, testsupport::kTempoOffset, QByteArray::fromHex("000000"))
                                    << false;
        // The largest three-byte tempo, 16777215 microseconds or about 16.8 seconds a beat, is
        // still accepted; only zero is refused at this end.
        QTest::newRow("slowest tempo")
            << patched(good, testsupport::kTempoOffset, QByteArray::fromHex("ffffff")) << true;
        // Rewrites the first event as delta 00 and tempo event ff 51 with a length of 02, where a
        // tempo event carries three bytes.
        QTest::newRow("tempo of two bytes") << patched(good, 22, QByteArray::fromHex("00ff5102")) << false;
        QTest::newRow("no notes") << testsupport::midiPiece({}) << false;
        // With four letters put in front, "MThd" falls where the RIFF size belongs and the header
        // length where the form type belongs, so the form is not "RMID".
        QTest::newRow("RIFF wrapper") << QByteArray("RIFF") + good << false;
        // The tempo event takes 7 bytes: one of delta, ff 51 03 and three of tempo. One more byte
        // skips the next delta, so the patch hits the status byte at offset 30.
        QTest::newRow("status byte of the system range")
            << patched(good, 22 + 7 + 1, QByteArray::fromHex("f1")) << false;
    }

    void judgesTheBytes()
    {
        QFETCH(QByteArray, bytes);
        QTEST(platform::isPlayableMidi(bytesOf(bytes)), "playable");
    }

    // What a RIFF MIDI file gives the synthesizer: the piece of its "data" chunk, judged as a plain
    // file is; nothing (an empty result) when it holds no playable piece.
    void unwrapsRiffMidiFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("piece");

        const QByteArray good = heldNote(200);
        const QByteArray riff = testsupport::riffMidi(good);
        const int dataSize = testsupport::riffDataSizeOffset();
        const auto le32 = testsupport::littleEndian32;
        const auto chunk = testsupport::riffChunk;
        // Builds a RIFF file from a four-letter form type and chunks that are already encoded, for
        // layouts that riffMidi does not make.
        const auto riffOf = [&](const char *form, const QByteArray &chunks) {
            return chunk("RIFF", QByteArray(form, 4) + chunks);
        };
        // An odd-length piece (a delta of two bytes makes one): its chunk is padded, and the pad is
        // no part of the piece.
        const QByteArray odd = good.size() % 2 ? good : heldNote(100);
        // An even piece would need no pad byte, and the padding row would then prove nothing.
        QVERIFY(odd.size() % 2 == 1);

        QTest::newRow("plain file, as it is") << good << good;
        QTest::newRow("after a LIST/INFO chunk") << riff << good;
        QTest::newRow("without a LIST chunk") << testsupport::riffMidi(good, false) << good;
        QTest::newRow("odd-length piece, padded") << testsupport::riffMidi(odd) << odd;
        // The three bytes "abc" are followed by a pad, so the chunk takes 8 + 3 + 1 = 12 bytes. A
        // reader that skipped only 11 would look for the "data" tag one byte too early.
        QTest::newRow("odd-sized chunk before the data, padded")
            << riffOf("RMID", chunk("JUNK", "abc") + chunk("data", good)) << good;
        QTest::newRow("LIST nested in the LIST")
            << riffOf("RMID", chunk("LIST", QByteArray("INFO") + chunk("LIST", chunk("ICMT", "x"))) +
                                  chunk("data", good))
            << good;
        // The whole content of the data chunk is returned, bytes after the last track included;
        // they do not make the piece unplayable.
        QTest::newRow("piece with bytes after it in the data chunk")
            << riffOf("RMID", chunk("data", good + "tail")) << good + "tail";
        // The outer size at offset 4 does not decide how far the chunks are read: zero and the
        // largest value both give the same piece.
        QTest::newRow("RIFF size of zero") << patched(riff, 4, le32(0)) << good;
        QTest::newRow("RIFF size past the end of the file") << patched(riff, 4, le32(0xffffffffU)) << good;
        // The chunk is taken as far as the file holds it, the pad included.
        QTest::newRow("data size past the end of the file")
            << patched(riff, dataSize, le32(0xffffffffU)) << good + QByteArray(good.size() % 2, '\0');
        QTest::newRow("cut inside the piece") << riff.left(riff.size() - 4) << QByteArray();
        // The file itself is complete here, but the chunk's own size is four bytes short, and the
        // piece ends where that size says.
        QTest::newRow("data size cutting the piece")
            << patched(riff, dataSize, le32(quint32(good.size() - 4))) << QByteArray();
        QTest::newRow("data size of zero") << patched(riff, dataSize, le32(0)) << QByteArray();
        // The RIFF header takes 12 bytes, so the LIST tag is at 12 and its size at 16. A LIST that
        // claims the rest of the file leaves no data chunk to find after it.
        QTest::newRow("LIST size past the end of the file")
            << patched(riff, 16, le32(0xffffffffU)) << QByteArray();
        QTest::newRow("no data chunk") << riffOf("RMID", chunk("LIST", QByteArray("INFO"))) << QByteArray();
        // Data chunks count at the top level only; the inside of a LIST is skipped, not searched.
        QTest::newRow("data chunk only inside a LIST")
            << riffOf("RMID", chunk("LIST", QByteArray("INFO") + chunk("data", good))) << QByteArray();
        QTest::newRow("header only") << riff.left(12) << QByteArray();
        QTest::newRow("tag only") << QByteArray("RIFF") << QByteArray();
        QTest::newRow("RIFF of another form (WAVE)") << riffOf("WAVE", chunk("data", good)) << QByteArray();
        QTest::newRow("data chunk of text") << riffOf("RMID", chunk("data", "la la la\n")) << QByteArray();
        // Unwrapping goes one level deep: the content of the data chunk must be a plain MIDI file.
        QTest::newRow("data chunk holding a RIFF MIDI file")
            << riffOf("RMID", chunk("data", riff)) << QByteArray();
        // The piece is patched before it is wrapped, so the RIFF layer is intact and the refusal
        // comes from the same rules as for a plain file. The next three rows work the same way.
        QTest::newRow("inner file with tempo zero")
            << testsupport::riffMidi(patched(good, testsupport::kTempoOffset, QByteArray::fromHex("000000")))
            << QByteArray();
        QTest::newRow("inner file claiming 65535 tracks")
            << testsupport::riffMidi(patched(good, 10, QByteArray::fromHex("ffff"))) << QByteArray();
        QTest::newRow("inner file in SMPTE time")
            << testsupport::riffMidi(patched(good, 12, QByteArray::fromHex("e728"))) << QByteArray();
        QTest::newRow("inner file without notes")
            << testsupport::riffMidi(testsupport::midiPiece({})) << QByteArray();
    }

    void unwrapsRiffMidiFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, piece);
        // The span returned below points into this vector, so it has to be a named object that
        // outlives the span, not a temporary in the call.
        const std::vector<std::uint8_t> file = bytesOf(bytes);
        const std::span<const std::uint8_t> inner = platform::playableMidi(file);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(inner.data()), qsizetype(inner.size())), piece);
        // The piece is a part of the file, never a copy that could differ from what was judged.
        if (!inner.empty())
            QVERIFY(inner.data() >= file.data() && inner.data() + inner.size() <= file.data() + file.size());
    }

    void readsPlainFilesOnly_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<MidiFileResult>("result");

        QTest::newRow("a MIDI file") << "midi" << MidiFileResult::Ok;
        QTest::newRow("a RIFF MIDI file") << "riff" << MidiFileResult::Ok;
        QTest::newRow("a RIFF MIDI file of text") << "riff text" << MidiFileResult::NotMidi;
        QTest::newRow("missing") << "missing" << MidiFileResult::Missing;
        QTest::newRow("zero bytes") << "empty" << MidiFileResult::NotMidi;
        QTest::newRow("text renamed .mid") << "text" << MidiFileResult::NotMidi;
        QTest::newRow("folder named like the file") << "folder" << MidiFileResult::NotMidi;
        // Opening a FIFO for reading normally waits for a writer, and none exists here, so the
        // reader has to answer without waiting for one.
        QTest::newRow("FIFO") << "fifo" << MidiFileResult::NotMidi;
        // This row reads /dev/zero, which never ends, so the refusal cannot depend on reaching the
        // end of the data.
        QTest::newRow("device") << "device" << MidiFileResult::NotMidi;
        QTest::newRow("unreadable") << "unreadable" << MidiFileResult::Unreadable;
    }

    void readsPlainFilesOnly()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString path = dir.filePath(QStringLiteral("tune.mid"));
        // The unreadable row gets a valid piece too, so that only its permissions can make it
        // fail. "missing" matches no branch, and nothing is created for it.
        if (kind == "midi" || kind == "unreadable")
            QVERIFY(testsupport::writeFile(path, heldNote(100)));
        else if (kind == "riff")
            QVERIFY(testsupport::writeFile(path, testsupport::riffMidi(heldNote(100))));
        else if (kind == "riff text")
            QVERIFY(testsupport::writeFile(path, testsupport::riffMidi("MThd, or so it says\n")));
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
            // Permission bits do not stop root from reading, so the expected result could not
            // occur.
            if (::geteuid() == 0)
                QSKIP("root reads every file");
            QVERIFY(QFile::setPermissions(path, {}));
        }

        // The vector starts with content to show that a failed read empties it and a successful
        // one replaces it, without appending.
        std::vector<std::uint8_t> bytes{1, 2, 3};
        QFETCH(MidiFileResult, result);
        QCOMPARE(platform::readMidiFile(QFile::encodeName(path).toStdString(), bytes), result);
        QCOMPARE(bytes.empty(), result != MidiFileResult::Ok);
        // The expected bytes are the same for the plain and the RIFF file: the caller receives the
        // unwrapped piece, not the wrapper.
        if (result == MidiFileResult::Ok)
            QCOMPARE(QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size())),
                     heldNote(100));
    }
};

QTEST_APPLESS_MAIN(MidiFileTest)
#include "tst_midifile.moc"

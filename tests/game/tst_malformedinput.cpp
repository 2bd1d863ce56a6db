// Whatever lies on the disk where the game reads a file, the game neither
// crashes, nor hangs, nor says anything, and plays on afterwards. Every file is
// made here, at run time, and handed to the real window through its handlers.
#include "game/GameTexts.h"
#include "game/frmMain.h"
#include "platform/dialogs/CommonDialog.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/forms/LetterKey.h"
#include "platform/pictures/PictureLoader.h"
#include "platform/program/ProgramFolder.h"
#include "platform/program/Random.h"
#include "platform/sound/AudioDevice.h"
#include "platform/sound/AudioModule.h"
#include "platform/sound/Sequencer.h"
#include "platform/sound/Sound.h"
#include "sound/Module1.h"
#include "support/FileFixture.h"
#include "support/GameRecorder.h"
#include "support/MidiFixture.h"
#include "support/PictureFixtures.h"
#include "support/WavFile.h"
#include "words/PlaySoundFile.h"
#include "words/WordTable.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <memory>
#include <optional>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

using testsupport::Node;

namespace {

// What the game is expected to make of a file: refuse it (silence, no
// picture), take it (play it, show it), or either, where the damage leaves a
// file that may or may not still be read.
enum class Outcome { Refused, Taken, Either };

// "Mopo".
constexpr int kShortWordSlot = 158;
// Far more than any refusal needs; a sound that is taken plays for 50 ms.
constexpr qint64 kActionBoundMs = 5000;
// A forged header must not make the loader allocate for the size it claims.
constexpr long kMemoryBudgetKb = 64L * 1024;
// The child that reads as an ordinary user is told so through this variable.
const char *const kAsUserVariable = "ZORVANTI_TEST_AS_USER";
// Travels to the child as decimal text in the variable above. becomeOrdinaryUser() reads it back
// and uses it as both the group and the user number.
constexpr uid_t kNobody = 65534;
// Above the longest path the system takes in one piece (PATH_MAX, 4096).
constexpr int kBeyondPathMax = 4300;

QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

// The sound cases are cut from or patched into these bytes at fixed places, so the tone must keep
// its plain 44-byte header with the samples right behind it.
QByteArray goodWav()
{
    return testsupport::toneWav(0.05, testsupport::WavFormat{11025, 1, 16, false});
}

// makeMusicCase() patches this tune at fixed offsets: a 14-byte header, then a track tag at 14,
// the track length at 18 and the track body at 22.
QByteArray goodMidi()
{
    return testsupport::heldNote(300);
}

QByteArray goodJpeg()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    testsupport::bandedPicture(QSize(64, 48), QColor(20, 120, 60), QColor(200, 40, 40), 8)
        .save(&buffer, "JPG");
    return bytes;
}

// A good JPEG whose colour profile is damaged: split into the most chunks a
// profile can have, holding no profile at all, followed by the longest comment.
QByteArray jpegWithDamagedProfile()
{
    const QByteArray jpeg = goodJpeg();
    QByteArray segments;
    constexpr int kChunks = 255;
    for (int chunk = 1; chunk <= kChunks; ++chunk) {
        // The explicit length 12 keeps the zero byte that ends the identifier. Chunk numbers count
        // from 1, and each chunk carries its own number as filler, so what they add up to is no
        // profile.
        QByteArray body =
            QByteArray("ICC_PROFILE", 12) + char(chunk) + char(kChunks) + QByteArray(64, char(chunk));
        // A JPEG segment length counts its own two bytes but not the marker. Here the body is 12 +
        // 1 + 1 + 64 = 78 bytes, so the length is 80, written high byte first as 0x00 0x50.
        const int length = static_cast<int>(body.size()) + 2;
        segments += QByteArray("\xff\xe2", 2) + char(length >> 8) + char(length & 0xff) + body;
    }
    // The length field has 16 bits, so 65535 is the most it can say. Less the two bytes of the
    // field itself, that leaves 65533 bytes of comment text.
    constexpr int kLongest = 0xffff;
    segments += QByteArray("\xff\xfe", 2) + char(kLongest >> 8) + char(kLongest & 0xff) +
                QByteArray(kLongest - 2, 'z');
    // Right after the start marker, before the frame.
    return jpeg.left(2) + segments + jpeg.mid(2);
}

QByteArray pictureBytes(const char *format, const QSize &size = QSize(24, 16))
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The content is one flat colour, since the picture cases need a valid file of a known size
    // and not a particular image. The claiming helpers below overwrite the size fields of such a
    // file.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.save(&buffer, format);
    return bytes;
}

QByteArray withBitFlipped(QByteArray bytes, qsizetype offset, int bit)
{
    // XOR turns over exactly one bit, with bit 0 the lowest. Flipping bit 1 of 'R' (0x52) gives
    // 0x50, which is 'P', so "RIFF" becomes "PIFF". The offset must lie inside the array; the
    // caller's copy stays as it was, because the bytes come in by value.
    bytes[offset] = static_cast<char>(bytes.at(offset) ^ (1 << bit));
    return bytes;
}

// A few bits flipped at places a seeded generator picks, past the first bytes.
QByteArray withBitsFlipped(QByteArray bytes, quint32 seed, int flips, qsizetype from = 2)
{
    // The same seed gives the same damage on every run, so a failing row can be repeated.
    QRandomGenerator random(seed);
    for (int i = 0; i < flips; ++i) {
        // Positions run from "from" up to the last byte, so the array must be longer than "from".
        // A place can be drawn twice, and the same bit drawn twice is back to its old value, which
        // makes "flips" an upper bound on the bits changed.
        const qsizetype at = from + random.bounded(static_cast<int>(bytes.size() - from));
        bytes = withBitFlipped(bytes, at, random.bounded(8));
    }
    return bytes;
}

QByteArray put16le(QByteArray bytes, qsizetype at, quint16 value)
{
    // Overwrites bytes in place and never extends the array, so at + 2 must not pass its end. The
    // three helpers that follow work the same way, the 32-bit ones needing four bytes.
    qToLittleEndian(value, bytes.data() + at);
    return bytes;
}

QByteArray put32le(QByteArray bytes, qsizetype at, quint32 value)
{
    qToLittleEndian(value, bytes.data() + at);
    return bytes;
}

QByteArray put16be(QByteArray bytes, qsizetype at, quint16 value)
{
    qToBigEndian(value, bytes.data() + at);
    return bytes;
}

QByteArray put32be(QByteArray bytes, qsizetype at, quint32 value)
{
    qToBigEndian(value, bytes.data() + at);
    return bytes;
}

QByteArray randomBytes(quint32 seed, int size)
{
    // Seeded like the bit flips: the rows named after random bytes get the same content on every
    // run.
    QByteArray bytes(size, '\0');
    QRandomGenerator random(seed);
    for (char &byte : bytes)
        byte = static_cast<char>(random.bounded(256));
    return bytes;
}

// A Standard MIDI File from its header fields and track bodies.
QByteArray midiFile(quint16 format, quint16 declaredTracks, quint16 division, const QList<QByteArray> &tracks)
{
    // The header fields are written as given and are not checked against the tracks.
    // declaredTracks can thus disagree with the number of tracks that follow, which is how a row
    // gets a header claiming 65535 tracks over a single one.
    QByteArray file("MThd");
    file.append(QByteArray::fromHex("00000006"));
    // Room for the three 16-bit fields, which then sit at offsets 8, 10 and 12 after the tag and
    // the length. The put helpers only overwrite, so the room has to be there first.
    file = file + QByteArray(6, '\0');
    file = put16be(file, 8, format);
    file = put16be(file, 10, declaredTracks);
    file = put16be(file, 12, division);
    for (const QByteArray &track : tracks) {
        file.append("MTrk");
        file = file + QByteArray(4, '\0');
        // The length goes into the four bytes just added at the end, before the body follows. It
        // is the true length, so damage in these files sits in the header fields or in the track
        // body.
        file = put32be(file, file.size() - 4, static_cast<quint32>(track.size()));
        file.append(track);
    }
    return file;
}

// Two cases depend on this layout. trackWithTempo() swaps out the first seven bytes, and the row
// without an end-of-track event drops the last four, so an event added at either end breaks them.
const QByteArray kNoteTrack = QByteArray::fromHex("00ff510307a120"
                                                  "00c013"
                                                  "00903c64"
                                                  "8374"
                                                  "803c40"
                                                  "00ff2f00");

QByteArray trackWithTempo(const QByteArray &tempo)
{
    // The prefix announces three bytes of tempo, so the argument must be exactly three long.
    // Prefix and tempo make seven bytes, the same number that mid(7) leaves out of the original
    // track, and the notes stay unchanged.
    return QByteArray::fromHex("00ff5103") + tempo + kNoteTrack.mid(7);
}

// PNG chunks carry a CRC-32 of their type and data.
quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFU;
    for (const char c : bytes) {
        // Without the cast to an unsigned byte a char of 0x80 or more could be sign-extended and
        // would disturb the upper 24 bits of the register.
        crc ^= static_cast<quint8>(c);
        // One round per bit, lowest bit first. 0 - (crc & 1) is all ones when the bit shifted out
        // is set and zero when it is not, so the polynomial is mixed in just for set bits, without
        // a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
    }
    return ~crc;
}

QByteArray pngClaiming(const QSize &size)
{
    QByteArray png = pictureBytes("PNG");
    // Signature (8), IHDR length (4), "IHDR" at 12, width at 16, height at 20, CRC after 13 bytes.
    png = put32be(png, 16, static_cast<quint32>(size.width()));
    png = put32be(png, 20, static_cast<quint32>(size.height()));
    // The checksum covers the chunk type and its 13 data bytes, 17 bytes from offset 12, and is
    // stored right behind them at 29. It is computed after both sizes are in place, so a reader
    // that refuses the picture cannot be doing so over a bad checksum.
    return put32be(png, 29, crc32(png.mid(12, 17)));
}

QByteArray bmpClaiming(const QSize &size)
{
    QByteArray bmp = pictureBytes("BMP");
    // BMP has no checksum over its header, so overwriting the little-endian width at 18 and height
    // at 22 is enough. The pixel data is still that of the small 24 x 16 picture.
    bmp = put32le(bmp, 18, static_cast<quint32>(size.width()));
    return put32le(bmp, 22, static_cast<quint32>(size.height()));
}

QByteArray gifClaiming(const QSize &size)
{
    QByteArray gif("GIF89a");
    gif = gif + QByteArray(7, '\0');
    // The seven zero bytes after the 6-byte signature hold width at 6, height at 8 and the flags
    // at 10. The fields have 16 bits, so a side of 60000 still fits.
    gif = put16le(gif, 6, static_cast<quint16>(size.width()));
    gif = put16le(gif, 8, static_cast<quint16>(size.height()));
    gif[10] = static_cast<char>(0x80); // a global colour table of two entries
    gif.append(QByteArray::fromHex("000000ffffff"));
    gif.append(QByteArray::fromHex("2c000000000000000000"));
    // The offsets count from the end and hold just while the 10-byte image descriptor is the last
    // thing in the file: width at size - 5, height at size - 3, one flag byte last. Both must be
    // set before the picture data is appended.
    gif = put16le(gif, gif.size() - 5, static_cast<quint16>(size.width()));
    gif = put16le(gif, gif.size() - 3, static_cast<quint16>(size.height()));
    gif.append(QByteArray::fromHex("0202"
                                   "4c01"
                                   "00"
                                   "3b"));
    return gif;
}

// Removes a tree through descriptors, so that folders deeper than the system
// takes in one path go too.
void removeTree(int parent, const char *name)
{
    // O_NOFOLLOW and O_DIRECTORY make this fail for a link or a plain file, which is then unlinked
    // itself. A link to a folder thus loses the link and never the contents of the folder it
    // points to.
    const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        ::unlinkat(parent, name, 0);
        return;
    }
    // fdopendir() takes over the descriptor and closedir() closes it, so it is closed by hand only
    // where no stream could be made.
    if (DIR *dir = ::fdopendir(fd)) {
        while (const dirent *entry = ::readdir(dir)) {
            const QByteArray child(entry->d_name);
            if (child == "." || child == "..")
                continue;
            // Unlinking is tried first, without opening the entry. Files, links and FIFOs go that
            // way, so no FIFO is opened and waited on. What refuses is normally a folder, and it
            // is emptied by the recursion before its own removal.
            if (::unlinkat(fd, child.constData(), 0) != 0)
                removeTree(fd, child.constData());
        }
        ::closedir(dir);
    } else {
        ::close(fd);
    }
    ::unlinkat(parent, name, AT_REMOVEDIR);
}

// Writes bytes at base + folders + tail, the folders chosen so that the whole
// path is length characters long. Made one folder at a time, relative to the
// one above, so that it works beyond the longest path the system takes.
bool writeAtLength(const QString &base, int length, const QString &tail, const QByteArray &bytes,
                   QString &fullPath)
{
    fullPath = base;
    // The base folder must exist already. From here on, fd stands for the folder reached so far,
    // and fullPath merely records the name that the walk adds up to.
    int fd = ::open(QFile::encodeName(base).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const auto enter = [&](const QString &name) {
        const QByteArray native = QFile::encodeName(name);
        ::mkdirat(fd, native.constData(), 0755);
        // Opening the new folder relative to the old one keeps every name passed to the system
        // short. The result of mkdirat() is not needed, since a folder that could not be made
        // fails to open here. The old descriptor is closed either way, so just one is held at a
        // time.
        const int next = ::openat(fd, native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        fd = next;
        fullPath += QLatin1Char('/') + name;
        return fd >= 0;
    };
    const QStringList tailParts = tail.split(QLatin1Char('/'));
    // The extra 1 is the slash in front of the tail.
    const int tailLength = static_cast<int>(tail.size()) + 1;
    while (fd >= 0 && fullPath.size() + tailLength < length) {
        // What is left for the next folder name after the tail and the slash before the name. With
        // a base of 14 characters, a length of 4000 and the tail "voice/done.wav", room starts at
        // 3970. Nineteen folders of 200 take 201 each and leave 151 for the last one, which gives
        // 14 + 3819 + 152 + 15 = 4000.
        const int room = length - static_cast<int>(fullPath.size()) - tailLength - 1;
        // Leave no room for a folder of under two characters in the last step.
        const int name = room > 250 ? 200 : room;
        // At least one character is needed for a folder name. Where room is 0 the path comes out
        // one too long, and the length comparison at the end turns that into a failure.
        if (!enter(QString(std::max(name, 1), QLatin1Char('k'))))
            return false;
    }
    // Makes the folders of the tail but not its last part, which is the file name.
    for (qsizetype i = 0; fd >= 0 && i + 1 < tailParts.size(); ++i) {
        if (!enter(tailParts.at(i)))
            return false;
    }
    if (fd < 0)
        return false;
    const QByteArray file = QFile::encodeName(tailParts.last());
    // Opened by its bare name in the last folder, so even a path of 4300 characters can be
    // written. The reader gets the whole path as one string and meets the limit.
    const int out = ::openat(fd, file.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ::close(fd);
    if (out < 0)
        return false;
    // A short write counts as a failure, so that a case meant to hold a good file never tests a
    // cut one by accident.
    const bool written =
        ::write(out, bytes.constData(), static_cast<std::size_t>(bytes.size())) == bytes.size();
    ::close(out);
    fullPath += QLatin1Char('/') + tailParts.last();
    // The length is counted in characters of the QString, not in encoded bytes: "sävel.mid" takes
    // one byte more than it has letters when stored as UTF-8. 4000 stays below 4096 with that to
    // spare.
    return written && fullPath.size() == length;
}

bool makeUnreadable(const QString &path, const QByteArray &bytes)
{
    // The file is opened once as proof that the permissions bite. For root the open succeeds and
    // this returns false, which is why the "unreadable" rows first go through runAsOrdinaryUser().
    return testsupport::writeFile(path, bytes) && QFile::setPermissions(path, QFileDevice::WriteOwner) &&
           !QFile(path).open(QIODevice::ReadOnly);
}

// The kinds of thing any reader may meet instead of its file, at path.
// Nullopt when the kind is not one of them; otherwise whether it was made.
std::optional<bool> makeAnyReadersCase(const QString &kind, const QString &path, const QByteArray &good)
{
    using testsupport::makeNode;
    // A kind that is known but could not be made gives an optional holding false, which still
    // tests as engaged. The caller then returns that false and the row fails, instead of looking
    // for the kind among its own cases.
    if (kind == QLatin1String("zero bytes"))
        return makeNode(path, Node::File, QByteArray());
    if (kind == QLatin1String("text"))
        return makeNode(path, Node::File, "Tämä on vain tekstiä, ei mitään muuta.\n");
    if (kind == QLatin1String("random bytes"))
        return makeNode(path, Node::File, randomBytes(7, 4096));
    // Starts as a good file and is stretched to 40 x 1,048,576 = 41,943,040 bytes, so its
    // beginning is valid and just the size is out of the ordinary.
    if (kind == QLatin1String("larger than any such file"))
        return makeNode(path, Node::File, good) && QFile::resize(path, qint64{40} << 20);
    if (kind == QLatin1String("folder named like the file"))
        return makeNode(path, Node::Folder);
    if (kind == QLatin1String("FIFO"))
        return makeNode(path, Node::Fifo);
    if (kind == QLatin1String("dangling symbolic link"))
        return makeNode(path, Node::DanglingLink);
    // The two links point at each other: path leads to path.b and path.b back to path. A link may
    // name something that does not exist yet, so the first can be made before the second, but the
    // folder around them has to be there.
    if (kind == QLatin1String("symbolic link loop"))
        return QDir().mkpath(QFileInfo(path).path()) && QFile::link(path + QStringLiteral(".b"), path) &&
               QFile::link(path, path + QStringLiteral(".b"));
    if (kind == QLatin1String("link to a device"))
        return makeNode(path, Node::LinkToDevice);
    if (kind == QLatin1String("link to a folder"))
        return makeNode(path, Node::LinkToFolder);
    if (kind == QLatin1String("unreadable"))
        return makeUnreadable(path, good);
    if (kind == QLatin1String("WAV renamed"))
        return makeNode(path, Node::File, goodWav());
    if (kind == QLatin1String("MIDI renamed"))
        return makeNode(path, Node::File, goodMidi());
    if (kind == QLatin1String("JPEG renamed"))
        return makeNode(path, Node::File, goodJpeg());
    // Tells the caller to go on with the kinds of its own format.
    return std::nullopt;
}

// largeFile: a picture loader reads only what it needs and may take a good
// picture followed by megabytes of nothing.
void addAnyReadersRows(const char *ownKind, Outcome largeFile = Outcome::Refused)
{
    // The kind is the key that the maker functions compare against, the tag is the name shown in
    // the test log. A new row needs a matching kind in makeAnyReadersCase(), or its setup fails.
    const struct
    {
        const char *kind;
        const char *tag;
    } rows[] = {
        {"zero bytes", "zero bytes"},
        {"text", "text file with the right name"},
        {"random bytes", "random bytes"},
        {"larger than any such file", "40 MiB file"},
        {"folder named like the file", "folder named like the file"},
        {"FIFO", "FIFO"},
        {"dangling symbolic link", "dangling symbolic link"},
        {"symbolic link loop", "symbolic link loop"},
        {"link to a device", "link to a device"},
        {"link to a folder", "link to a folder"},
        {"unreadable", "unreadable"},
        {"WAV renamed", "WAV renamed"},
        {"MIDI renamed", "MIDI renamed"},
        {"JPEG renamed", "JPEG renamed"},
    };
    for (const auto &row : rows) {
        const bool large = qstrcmp(row.kind, "larger than any such file") == 0;
        // The reader's own format is left out, because a good file of that kind would be accepted
        // while the row expects a refusal. ownKind must equal one of the kinds above letter for
        // letter; a misspelt one leaves the row in.
        if (qstrcmp(row.kind, ownKind) != 0)
            QTest::newRow(row.tag) << QString::fromUtf8(row.kind) << (large ? largeFile : Outcome::Refused);
    }
}

// Paths that are no fault of the file; the kinds' names say where the file lies.
bool isPathKind(const QString &kind)
{
    // These keys must agree with addPathRows() and placeAtPath(); a path kind not listed here
    // would be handed to the makers of faulty files instead.
    static const QStringList kinds{QStringLiteral("blanks"), QStringLiteral("non-ASCII"),
                                   QStringLiteral("4000"), QStringLiteral("beyond"),
                                   QStringLiteral("hidden")};
    return kinds.contains(kind);
}

void addPathRows(Outcome hidden, Outcome longPath)
{
    // The values follow the order of the columns, so "kind" and "outcome" must have been added
    // before this is called. The caller decides on the hidden file: the sounds expect a refusal,
    // music and pictures, whose path comes from the dialog, expect it to be taken.
    QTest::newRow("blanks in the path") << "blanks" << Outcome::Taken;
    QTest::newRow("non-ASCII letters in the path") << "non-ASCII" << Outcome::Taken;
    QTest::newRow("4000 characters in the path") << "4000" << longPath;
    QTest::newRow("longer than the system takes") << "beyond" << Outcome::Refused;
    QTest::newRow("hidden file") << "hidden" << hidden;
}

// Everything the program prints on stderr while it lives: the messages of Qt's log, which
// would go there but for the test's own handler, and whatever is written to the stream itself.
class StderrCapture
{
public:
    StderrCapture() : m_file(std::tmpfile())
    {
        // Text still buffered belongs to the time before the capture, so it is pushed out to the
        // old stream before the descriptor is redirected.
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        if (m_file != nullptr && m_saved >= 0)
            ::dup2(::fileno(m_file), STDERR_FILENO);
        // The list is static and keeps what an earlier capture recorded.
        messages().clear();
        m_previous = qInstallMessageHandler(record);
    }

    // A failed check returns from the test function early. The destructor then gives stderr and
    // the message handler back, so later rows do not print into a dead file.
    ~StderrCapture() { finish(); }

    // A copy would share the saved descriptor and the temporary file, and both objects would
    // restore and close them.
    StderrCapture(const StderrCapture &) = delete;
    StderrCapture &operator=(const StderrCapture &) = delete;

    // Stops capturing; what was printed, or an empty text.
    QString finish()
    {
        // After an explicit finish() the destructor arrives here with m_file already null, and the
        // text collected the first time is returned again.
        if (m_file == nullptr)
            return m_text;
        qInstallMessageHandler(m_previous);
        // Whatever is still in the stream's buffer must reach the temporary file before the
        // descriptor is switched back, or it would appear on the real stderr.
        std::fflush(stderr);
        if (m_saved >= 0) {
            ::dup2(m_saved, STDERR_FILENO);
            ::close(m_saved);
        }
        QFile written;
        // The redirected descriptor shares its position with m_file, which therefore stands behind
        // the last text written. QFile does not close a FILE it was merely lent, hence the
        // separate fclose() afterwards.
        std::rewind(m_file);
        if (written.open(m_file, QIODevice::ReadOnly))
            m_text = QString::fromLocal8Bit(written.readAll());
        written.close();
        std::fclose(m_file);
        m_file = nullptr;
        // Logged messages come after the raw output, so the order between the two kinds is not
        // kept.
        m_text += messages().join(QString());
        return m_text;
    }

private:
    static QStringList &messages()
    {
        // Static because Qt takes a plain function as its message handler, which has no object to
        // reach. Captures therefore share the list and must not overlap.
        static QStringList list;
        return list;
    }

    static void record(QtMsgType, const QMessageLogContext &context, const QString &message)
    {
        // Messages are stored and not passed on to the previous handler, so nothing is logged
        // while a capture lives.
        messages() << QStringLiteral("%1: %2\n").arg(QString::fromLatin1(context.category), message);
    }

    std::FILE *m_file;
    int m_saved = -1;
    QtMessageHandler m_previous = nullptr;
    QString m_text;
};

} // namespace

// Lets an Outcome be stored in a QVariant and so be a column of test data. The macro has to stand
// at global scope, after the enum and outside the unnamed namespace.
Q_DECLARE_METATYPE(Outcome)

class MalformedInputTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(platform::audio::open(), "the dummy audio driver should open");
        // Without a working sequencer no music can start, so musicFiles() drops its check on
        // whether a piece was taken and keeps the rest.
        m_musicPlays = platform::sequencer::prepare() == platform::sequencer::Result::Ok;
        if (!m_musicPlays)
            qWarning("No sound font: music files that should play are only checked for staying quiet");
        // Collects each box as "title|text". Rows expect the list to stay empty, and
        // playOneOfEach() compares it with the three result boxes.
        platform::setMessageBoxHook([this](const QString &text, const QString &title) {
            m_boxes << title + QLatin1Char('|') + text;
        });
        // Aims at the middle of a slot: for slot 158 the value times the table size is 158.5,
        // which no rounding error can carry into a neighbouring slot. m_slot is read at each draw,
        // so changing it is enough to choose the next word.
        platform::setRandomSource([this] { return (m_slot + 0.5) / modZorvanti::kWordTableSize; });
        // Made after the random source and the message hook are in place. The one window serves
        // all rows, so a row that leaves the game in a bad state shows up in the rows after it.
        m_window = std::make_unique<frmMain>();
        m_window->show();
    }

    void cleanupTestCase()
    {
        // The window goes first, while the hooks it may call are still there. The hooks capture
        // this and are removed before the test object ends.
        m_window.reset();
        platform::setRandomSource({});
        platform::setMessageBoxHook({});
        platform::CommonDialog::setOpenAnswer({});
        platform::setProgramFolder(QString());
        Module1::MidiPlayer = {};
    }

    void init()
    {
        // Every row works in a fresh folder with a short name, so that nothing is left over from
        // another row and the long paths have room to be built up.
        m_dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/zm-XXXXXX"));
        QVERIFY(m_dir->isValid());
        m_boxes.clear();
        // A program folder with good sounds, for the rows that test something else.
        m_program = m_dir->filePath(QStringLiteral("peli"));
        for (const char *name : {"done.wav", "voitit.wav", "end.wav", "ok.wav"})
            QVERIFY(testsupport::writeFile(m_program + QStringLiteral("/voice/") + utf8(name), goodWav()));
        platform::setProgramFolder(m_program);
    }

    void cleanup()
    {
        platform::CommonDialog::setOpenAnswer({});
        // The music is stopped while its file still exists; only then is the folder taken away.
        m_window->musa_off_Click();
        platform::setProgramFolder(QString());
        // Has to run before m_dir lets go of the folder, because removal by whole path names does
        // not reach the folders built past the system's limit.
        removeTree(AT_FDCWD, QFile::encodeName(m_dir->path()).constData());
        m_dir.reset();
    }

    void soundEffectFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Outcome>("outcome");
        // In these rows "taken" means that the count of decoded sounds rises by one, and "refused"
        // that it stays. Damage to the end of the samples alone still leaves a playable sound, so
        // those rows expect it to be taken.
        addAnyReadersRows("WAV renamed");
        QTest::newRow("RIFF header only") << "riff only" << Outcome::Refused;
        QTest::newRow("cut inside the format chunk") << "cut in format" << Outcome::Refused;
        QTest::newRow("cut before the samples") << "cut before samples" << Outcome::Refused;
        QTest::newRow("cut halfway through the samples") << "cut in samples" << Outcome::Taken;
        QTest::newRow("data chunk claims 4 GiB") << "data claims 4 GiB" << Outcome::Taken;
        QTest::newRow("RIFF chunk claims 4 GiB") << "riff claims 4 GiB" << Outcome::Either;
        QTest::newRow("format chunk claims 4 GiB") << "format claims 4 GiB" << Outcome::Refused;
        QTest::newRow("chunk before the format claims 4 GiB") << "list claims 4 GiB" << Outcome::Refused;
        QTest::newRow("bit flipped in the RIFF tag") << "flip riff" << Outcome::Refused;
        QTest::newRow("bit flipped in the WAVE tag") << "flip wave" << Outcome::Refused;
        QTest::newRow("bit flipped in the format tag") << "flip fmt" << Outcome::Refused;
        QTest::newRow("bit flipped in the data tag") << "flip data" << Outcome::Refused;
        QTest::newRow("bit flipped in the encoding") << "flip encoding" << Outcome::Either;
        QTest::newRow("bit flipped in the channel count") << "flip channels" << Outcome::Refused;
        QTest::newRow("high bit flipped in the sample rate") << "flip rate" << Outcome::Either;
        QTest::newRow("bit flipped in the block alignment") << "flip align" << Outcome::Either;
        QTest::newRow("bit flipped in the sample size") << "flip bits" << Outcome::Either;
        QTest::newRow("high bit flipped in the data length") << "flip length" << Outcome::Either;
        QTest::newRow("bits flipped all through the samples") << "flip samples" << Outcome::Taken;
        for (int seed = 1; seed <= 5; ++seed)
            QTest::addRow("bits flipped anywhere, seed %d", seed)
                << QStringLiteral("flip any %1").arg(seed) << Outcome::Either;
        QTest::newRow("sample rate zero") << "rate zero" << Outcome::Refused;
        QTest::newRow("255 channels") << "255 channels" << Outcome::Either;
        QTest::newRow("compressed encoding the loader lacks") << "mp3 inside" << Outcome::Refused;
        QTest::newRow("ADPCM with no block size") << "adpcm no block" << Outcome::Refused;
        QTest::newRow("RIFF followed by random bytes") << "riff random" << Outcome::Refused;
        QTest::newRow("no voice folder at all") << "no voice folder" << Outcome::Refused;
        addPathRows(Outcome::Refused, Outcome::Taken);
    }

    // Every sound of a game, with the faulty file in the program folder: a
    // right letter, a win, a loss and a time-out.
    void soundEffectFiles()
    {
        QFETCH(QString, kind);
        QFETCH(Outcome, outcome);
        // As root the file would be readable and the row would prove nothing, so the whole row is
        // done by the child process and this one just reports its result.
        if (kind == QLatin1String("unreadable") && needsOrdinaryUser())
            return runAsOrdinaryUser();

        QString program = m_dir->filePath(QStringLiteral("kokeilu"));
        QString target;
        // Both strings may be changed: the path kinds put the program folder somewhere else
        // entirely, and target names the sound that is played directly below.
        QVERIFY(makeSoundCase(kind, program, target));
        platform::setProgramFolder(program);

        // The counter runs through the whole program, so rows compare it with its value at this
        // point and not with zero.
        const int decodedBefore = platform::soundDecodeCount();
        const long memoryBefore = testsupport::peakMemoryKb();
        QVERIFY(withinBound([&] { modZorvanti::PlaySoundFile(target); }));
        if (outcome == Outcome::Refused)
            QCOMPARE(platform::soundDecodeCount(), decodedBefore);
        else if (outcome == Outcome::Taken)
            QCOMPARE(platform::soundDecodeCount(), decodedBefore + 1);
        QVERIFY2(testsupport::peakMemoryKb() - memoryBefore < kMemoryBudgetKb, "a sound file ate the memory");
        QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.join(QLatin1Char('\n'))));

        // The direct call above reads one file; the games played here ask for the sounds by the
        // game's own route. For a refused kind the decode count must still not have moved after
        // all of them.
        playOneOfEach();
        if (outcome == Outcome::Refused)
            QCOMPARE(platform::soundDecodeCount(), decodedBefore);
        // The good sounds come back first, so that the closing check looks at the game and not at
        // the faulty folder.
        platform::setProgramFolder(m_program);
        checkGamePlaysOn();
    }

    void musicFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Outcome>("outcome");
        addAnyReadersRows("MIDI renamed");
        QTest::newRow("cancelled dialog") << "cancel" << Outcome::Refused;
        QTest::newRow("missing file typed into the dialog") << "missing" << Outcome::Refused;
        QTest::newRow("header tag only") << "tag only" << Outcome::Refused;
        QTest::newRow("cut inside the header") << "cut in header" << Outcome::Refused;
        QTest::newRow("cut inside the track") << "cut in track" << Outcome::Refused;
        QTest::newRow("track claims 4 GiB") << "track claims 4 GiB" << Outcome::Refused;
        QTest::newRow("header claims 4 GiB") << "header claims 4 GiB" << Outcome::Refused;
        QTest::newRow("no tracks") << "no tracks" << Outcome::Refused;
        QTest::newRow("claims 65535 tracks, holds one") << "65535 tracks" << Outcome::Refused;
        // This file really holds all 129 tracks, unlike the row claiming 65535, so missing data
        // cannot be the reason for the refusal.
        QTest::newRow("129 tracks") << "129 tracks" << Outcome::Refused;
        QTest::newRow("format 7") << "format 7" << Outcome::Refused;
        QTest::newRow("time base zero") << "division zero" << Outcome::Refused;
        QTest::newRow("SMPTE time base") << "smpte" << Outcome::Refused;
        QTest::newRow("tempo zero") << "tempo zero" << Outcome::Refused;
        QTest::newRow("tempo of one microsecond a beat") << "tempo fastest" << Outcome::Taken;
        QTest::newRow("slowest tempo there is") << "tempo slowest" << Outcome::Taken;
        QTest::newRow("a pause of 2^28 ticks") << "long pause" << Outcome::Taken;
        QTest::newRow("running status with nothing before") << "bare running status" << Outcome::Refused;
        QTest::newRow("meta event runs past the track") << "meta past end" << Outcome::Refused;
        QTest::newRow("system exclusive runs past the track") << "sysex past end" << Outcome::Refused;
        QTest::newRow("no notes") << "no notes" << Outcome::Refused;
        QTest::newRow("no end-of-track event") << "no end of track" << Outcome::Either;
        QTest::newRow("RIFF MIDI file") << "riff" << Outcome::Taken;
        QTest::newRow("RIFF MIDI file of random bytes") << "riff junk" << Outcome::Refused;
        QTest::newRow("RIFF MIDI header, then random bytes") << "riff random" << Outcome::Refused;
        QTest::newRow("RIFF MIDI file of a piece cut short") << "riff cut" << Outcome::Refused;
        for (int seed = 1; seed <= 5; ++seed)
            QTest::addRow("bits flipped anywhere, seed %d", seed)
                << QStringLiteral("flip any %1").arg(seed) << Outcome::Either;
        QTest::newRow("tab and newline in the name") << "control characters" << Outcome::Taken;
        QTest::newRow("command words in the name") << "command words" << Outcome::Taken;
        addPathRows(Outcome::Taken, Outcome::Taken);
    }

    // The music menu with the dialog answered by the faulty file.
    void musicFiles()
    {
        QFETCH(QString, kind);
        QFETCH(Outcome, outcome);
        if (kind == QLatin1String("unreadable") && needsOrdinaryUser())
            return runAsOrdinaryUser();

        std::optional<QString> answer;
        QVERIFY(makeMusicCase(kind, answer));
        // The answer is captured by value. The hook stays installed until cleanup(), after this
        // function's variables are gone. An empty optional stands for a cancelled dialog.
        platform::CommonDialog::setOpenAnswer([answer](const platform::CommonDialog &) { return answer; });

        QVERIFY(withinBound([this] { m_window->musa_on_Click(); }));
        // Checked just where the outcome is certain and the sequencer works. For the "either" rows
        // the test asks no more than that the game stays quiet, prompt and playable.
        if (m_musicPlays && outcome != Outcome::Either)
            QCOMPARE(Module1::MidiPlayer.deviceOpen, outcome == Outcome::Taken);
        // Ends of pieces and replays come through the window's queue meanwhile.
        QVERIFY(withinBound([] { QTest::qWait(200); }));
        QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.join(QLatin1Char('\n'))));
        checkGamePlaysOn();
        // Switching off must work for refused files too, where nothing was started.
        QVERIFY(withinBound([this] { m_window->musa_off_Click(); }));
        QVERIFY(!Module1::MidiPlayer.deviceOpen);
        QVERIFY(!platform::sequencer::isPlaying());
    }

    void backgroundPictures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Outcome>("outcome");
        // A good JPEG followed by zeros may or may not be shown, so the 40 MiB row is left open
        // here, while the sound and music readers must refuse it.
        addAnyReadersRows("JPEG renamed", Outcome::Either);
        QTest::newRow("cancelled dialog") << "cancel" << Outcome::Refused;
        QTest::newRow("missing file typed into the dialog") << "missing" << Outcome::Refused;
        QTest::newRow("start marker only") << "marker only" << Outcome::Refused;
        QTest::newRow("cut inside the header") << "cut in header" << Outcome::Refused;
        QTest::newRow("cut inside the picture data") << "cut in data" << Outcome::Either;
        // 60000 x 60000 is 3.6 billion pixels, about 14 GB at four bytes each, against a budget of
        // 64 MiB. The claim must therefore be judged before memory for the pixels is asked for.
        QTest::newRow("header claims 60000 x 60000") << "claims 60000" << Outcome::Refused;
        QTest::newRow("header claims 65535 x 65535") << "claims 65535" << Outcome::Refused;
        QTest::newRow("header claims no width") << "claims zero" << Outcome::Refused;
        // This picture claims 16385 x 1, a mere 16,385 pixels, so a limit on the area alone would
        // not catch it.
        QTest::newRow("header claims one side too many") << "claims too wide" << Outcome::Refused;
        for (int seed = 1; seed <= 6; ++seed)
            QTest::addRow("bits flipped anywhere, seed %d", seed)
                << QStringLiteral("flip any %1").arg(seed) << Outcome::Either;
        QTest::newRow("colour profile damaged, longest comment") << "damaged profile" << Outcome::Either;
        QTest::newRow("PNG under a .jpg name") << "png" << Outcome::Taken;
        QTest::newRow("PNG cut inside its data") << "png cut" << Outcome::Either;
        QTest::newRow("PNG with a broken checksum") << "png bad checksum" << Outcome::Either;
        QTest::newRow("PNG with bits flipped") << "png flip" << Outcome::Either;
        QTest::newRow("GIF cut inside its data") << "gif cut" << Outcome::Either;
        QTest::newRow("BMP cut inside its pixels") << "bmp cut" << Outcome::Either;
        QTest::newRow("PNG claiming 60000 x 60000") << "png 60000" << Outcome::Refused;
        QTest::newRow("GIF claiming 60000 x 60000") << "gif 60000" << Outcome::Refused;
        QTest::newRow("BMP claiming 60000 x 60000") << "bmp 60000" << Outcome::Refused;
        QTest::newRow("PPM claiming 60000 x 60000") << "ppm 60000" << Outcome::Refused;
        QTest::newRow("XPM claiming 60000 x 60000") << "xpm 60000" << Outcome::Refused;
        addPathRows(Outcome::Taken, Outcome::Taken);
    }

    // The background picture menu with the dialog answered by the faulty file.
    void backgroundPictures()
    {
        QFETCH(QString, kind);
        QFETCH(Outcome, outcome);
        if (kind == QLatin1String("unreadable") && needsOrdinaryUser())
            return runAsOrdinaryUser();

        std::optional<QString> answer;
        QVERIFY(makePictureCase(kind, answer));
        platform::CommonDialog::setOpenAnswer([answer](const platform::CommonDialog &) { return answer; });
        // The cache key changes when another pixmap takes the place of the old one, so an equal
        // key means that the previous row's picture is still up.
        const qint64 pictureBefore = m_window->picture().cacheKey();
        const long memoryBefore = testsupport::peakMemoryKb();
        // Starts after the file was made, so that just the loading and the drawing are listened
        // to.
        StderrCapture printed;

        QVERIFY(withinBound([this] { m_window->kuva_Click(); }));
        if (outcome == Outcome::Refused)
            QCOMPARE(m_window->picture().cacheKey(), pictureBefore);
        else if (outcome == Outcome::Taken)
            QVERIFY(m_window->picture().cacheKey() != pictureBefore);
        QVERIFY2(testsupport::peakMemoryKb() - memoryBefore < kMemoryBudgetKb,
                 qPrintable(
                     QStringLiteral("peak grew by %1 KiB").arg(testsupport::peakMemoryKb() - memoryBefore)));
        // The window is drawn with whatever it got.
        QVERIFY(withinBound([this] { m_window->repaint(); }));
        // Ends the capture before the checks, so that what a failing check logs goes to the usual
        // place.
        const QString output = printed.finish();
        QVERIFY2(output.isEmpty(), qPrintable(output));
        QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.join(QLatin1Char('\n'))));
        checkGamePlaysOn();
    }

private:
    // Runs an action and tells whether it came back within the bound.
    static bool withinBound(const std::function<void()> &action)
    {
        // The action runs to its end on this thread and is timed afterwards; nothing interrupts
        // it. Actions that use Qt's check macros return early from themselves alone, so a failed
        // check inside still comes back here.
        QElapsedTimer clock;
        clock.start();
        action();
        if (clock.elapsed() < kActionBoundMs)
            return true;
        qWarning("took %lld ms", static_cast<long long>(clock.elapsed()));
        return false;
    }

    // Places a file at the path the kind asks for: the path kinds choose the
    // folder, all the others put their file at folder/name.
    bool placeAtPath(const QString &kind, const QString &name, const QByteArray &good, QString &path)
    {
        // The path is handed back to the caller, which cannot know it beforehand for the long
        // kinds. The dot of a hidden file goes before the whole name: "voice/done.wav" would
        // become ".voice/done.wav", which is why makeSoundCase() deals with hidden sounds itself.
        const QString base = m_dir->path();
        if (kind == QLatin1String("blanks"))
            path = base + QStringLiteral("/Omat tiedostot/uusi kansio (2)/") + name;
        else if (kind == QLatin1String("non-ASCII"))
            path = base + QStringLiteral("/Äänet ja kuvat/Ölkytön Åland ∂ 音/") + name;
        else if (kind == QLatin1String("hidden"))
            path = base + QStringLiteral("/kansio/.") + name;
        else if (kind == QLatin1String("4000"))
            return writeAtLength(base, 4000, name, good, path);
        else if (kind == QLatin1String("beyond"))
            return writeAtLength(base, kBeyondPathMax, name, good, path);
        else
            return false;
        return testsupport::writeFile(path, good);
    }

    bool makeSoundCase(const QString &kind, QString &program, QString &target)
    {
        static const char *const kSounds[] = {"done.wav", "voitit.wav", "end.wav", "ok.wav"};
        if (kind == QLatin1String("hidden")) {
            // Every sound there, but hidden: the game finds none of them.
            for (const char *name : kSounds) {
                const QString path = program + QStringLiteral("/voice/.") + utf8(name);
                if (!testsupport::writeFile(path, goodWav()))
                    return false;
            }
            // The target is the dotted name itself, so the direct call is expected to refuse a
            // good file for being hidden.
            target = program + QStringLiteral("/voice/.done.wav");
            return true;
        }
        if (kind == QLatin1String("no voice folder")) {
            target = program + QStringLiteral("/voice/done.wav");
            return QDir().mkpath(program);
        }
        // The path kinds move the whole program folder; the other sounds go
        // beside the click where the system lets them.
        if (isPathKind(kind)) {
            if (!placeAtPath(kind, QStringLiteral("voice/done.wav"), goodWav(), target))
                return false;
            // Cuts the 15 characters of "/voice/done.wav" off the end and leaves the program
            // folder.
            program = target.left(target.size() - static_cast<qsizetype>(qstrlen("/voice/done.wav")));
            // The results are not checked on purpose of the cases: copy() does not overwrite, so
            // done.wav fails against itself, and beyond the path limit all of them fail.
            for (const char *name : kSounds)
                QFile::copy(target, program + QStringLiteral("/voice/") + utf8(name));
            return true;
        }
        // All four sounds get the same damage, so whichever one a game asks for, it meets the
        // faulty kind.
        for (const char *name : kSounds) {
            const QString path = program + QStringLiteral("/voice/") + utf8(name);
            if (!makeFaultySound(kind, path))
                return false;
        }
        target = program + QStringLiteral("/voice/done.wav");
        return true;
    }

    static bool makeFaultySound(const QString &kind, const QString &path)
    {
        const QByteArray wav = goodWav();
        if (const std::optional<bool> made = makeAnyReadersCase(kind, path, wav))
            return *made;
        // Header fields of the 44-byte header the tone is written with.
        constexpr int kRiffSize = 4, kWave = 8, kFmt = 12, kFmtSize = 16, kEncoding = 20, kChannels = 22,
                      kRate = 24, kAlign = 32, kBits = 34, kData = 36, kDataSize = 40;
        // A kind that no branch below knows returns false, so a misspelt row fails in its setup
        // and does not pass on an empty file.
        QByteArray bytes;
        // Cuts at 12, 30 and 44 leave the RIFF header, half a format chunk and a header without
        // samples. Single flips change a field's value: channels 1 to 0, encoding 1 to 3, block
        // alignment 2 to 6, sample size 16 to 24. Bit 7 of a field's fourth byte adds 2^31, so the
        // rate 11025 becomes 2,147,494,673. For "flip any 3", mid(9) yields the seed number 3.
        if (kind == QLatin1String("riff only"))
            bytes = wav.left(12);
        else if (kind == QLatin1String("cut in format"))
            bytes = wav.left(30);
        else if (kind == QLatin1String("cut before samples"))
            bytes = wav.left(44);
        else if (kind == QLatin1String("cut in samples"))
            bytes = wav.left(44 + (wav.size() - 44) / 2);
        else if (kind == QLatin1String("data claims 4 GiB"))
            bytes = put32le(wav, kDataSize, 0xFFFFFFFFU);
        else if (kind == QLatin1String("riff claims 4 GiB"))
            bytes = put32le(wav, kRiffSize, 0xFFFFFFFFU);
        else if (kind == QLatin1String("format claims 4 GiB"))
            bytes = put32le(wav, kFmtSize, 0xFFFFFFF0U);
        else if (kind == QLatin1String("list claims 4 GiB"))
            bytes = wav.left(12) + QByteArray("LIST\xf0\xff\xff\xff", 8) + wav.mid(12);
        else if (kind == QLatin1String("flip riff"))
            bytes = withBitFlipped(wav, 0, 1);
        else if (kind == QLatin1String("flip wave"))
            bytes = withBitFlipped(wav, kWave + 2, 0);
        else if (kind == QLatin1String("flip fmt"))
            bytes = withBitFlipped(wav, kFmt, 5);
        else if (kind == QLatin1String("flip data"))
            bytes = withBitFlipped(wav, kData + 1, 2);
        else if (kind == QLatin1String("flip encoding"))
            bytes = withBitFlipped(wav, kEncoding, 1);
        else if (kind == QLatin1String("flip channels"))
            bytes = withBitFlipped(wav, kChannels, 0);
        else if (kind == QLatin1String("flip rate"))
            bytes = withBitFlipped(wav, kRate + 3, 7);
        else if (kind == QLatin1String("flip align"))
            bytes = withBitFlipped(wav, kAlign, 2);
        else if (kind == QLatin1String("flip bits"))
            bytes = withBitFlipped(wav, kBits, 3);
        else if (kind == QLatin1String("flip length"))
            bytes = withBitFlipped(wav, kDataSize + 3, 7);
        else if (kind == QLatin1String("flip samples"))
            bytes = withBitsFlipped(wav, 11, 64, 44);
        else if (kind.startsWith(QLatin1String("flip any ")))
            bytes = withBitsFlipped(wav, kind.mid(9).toUInt() * 7919, 6, 0);
        else if (kind == QLatin1String("rate zero"))
            bytes = put32le(wav, kRate, 0);
        else if (kind == QLatin1String("255 channels"))
            bytes = put16le(wav, kChannels, 255);
        else if (kind == QLatin1String("mp3 inside"))
            bytes = put16le(wav, kEncoding, 0x55);
        else if (kind == QLatin1String("adpcm no block"))
            bytes = put16le(put16le(wav, kEncoding, 2), kAlign, 0);
        else if (kind == QLatin1String("riff random"))
            bytes = wav.left(12) + randomBytes(5, 2000);
        else
            return false;
        return testsupport::writeFile(path, bytes);
    }

    bool makeMusicCase(const QString &kind, std::optional<QString> &answer)
    {
        // Leaves the answer empty, which the hook passes on as a cancelled dialog. For a missing
        // file the answer is set and no file is made.
        if (kind == QLatin1String("cancel"))
            return true;
        QString path = m_dir->filePath(QStringLiteral("musiikki/sävel.mid"));
        answer = path;
        if (kind == QLatin1String("missing"))
            return true;
        if (kind == QLatin1String("control characters") || kind == QLatin1String("command words")) {
            path = m_dir->filePath(kind == QLatin1String("command words")
                                       ? QStringLiteral("musiikki/x.mid type sequencer notify from 0.mid")
                                       : QStringLiteral("musiikki/a\tb\nc.mid"));
            answer = path;
            return testsupport::writeFile(path, goodMidi());
        }
        if (isPathKind(kind)) {
            // placeAtPath() replaces path, so the answer set earlier is out of date and must be
            // assigned again.
            const bool made = placeAtPath(kind, QStringLiteral("sävel.mid"), goodMidi(), path);
            answer = path;
            return made;
        }
        if (const std::optional<bool> made = makeAnyReadersCase(kind, path, goodMidi()))
            return *made;
        const QByteArray tune = goodMidi();
        // The header takes 14 bytes, the track's tag and length 8 more.
        const int trackStart = 22;
        QByteArray bytes;
        // Most rows keep the file well formed apart from one fault, so a refusal can be put down
        // to it. 0xE728 has its top bit set, which in a MIDI header marks SMPTE time instead of
        // ticks per beat. "riff cut" shortens the tune before wrapping it, while "riff random"
        // keeps the first 12 bytes of the wrapper and fills the rest with noise.
        if (kind == QLatin1String("tag only"))
            bytes = "MThd";
        else if (kind == QLatin1String("cut in header"))
            bytes = tune.left(10);
        else if (kind == QLatin1String("cut in track"))
            bytes = tune.left(trackStart + (tune.size() - trackStart) / 2);
        else if (kind == QLatin1String("track claims 4 GiB"))
            bytes = put32be(tune, 18, 0xFFFFFFFFU);
        else if (kind == QLatin1String("header claims 4 GiB"))
            bytes = put32be(tune, 4, 0xFFFFFFFFU);
        else if (kind == QLatin1String("no tracks"))
            bytes = midiFile(0, 0, 500, {});
        else if (kind == QLatin1String("65535 tracks"))
            bytes = midiFile(1, 65535, 500, {kNoteTrack});
        else if (kind == QLatin1String("129 tracks"))
            bytes = midiFile(1, 129, 500, QList<QByteArray>(129, kNoteTrack));
        else if (kind == QLatin1String("format 7"))
            bytes = midiFile(7, 1, 500, {kNoteTrack});
        else if (kind == QLatin1String("division zero"))
            bytes = midiFile(0, 1, 0, {kNoteTrack});
        else if (kind == QLatin1String("smpte"))
            bytes = midiFile(0, 1, 0xE728, {kNoteTrack});
        else if (kind == QLatin1String("tempo zero"))
            bytes = midiFile(0, 1, 500, {trackWithTempo(QByteArray(3, '\0'))});
        else if (kind == QLatin1String("tempo fastest"))
            bytes = midiFile(0, 1, 500, {trackWithTempo(QByteArray::fromHex("000001"))});
        else if (kind == QLatin1String("tempo slowest"))
            bytes = midiFile(0, 1, 500, {trackWithTempo(QByteArray::fromHex("ffffff"))});
        else if (kind == QLatin1String("long pause"))
            bytes = midiFile(0, 1, 500,
                             {QByteArray::fromHex("00903c64"
                                                  "ffffff7f"
                                                  "803c40"
                                                  "00ff2f00")});
        else if (kind == QLatin1String("bare running status"))
            bytes = midiFile(0, 1, 500,
                             {QByteArray::fromHex("003c64"
                                                  "00ff2f00")});
        else if (kind == QLatin1String("meta past end"))
            bytes = midiFile(0, 1, 500,
                             {QByteArray::fromHex("00903c64"
                                                  "00ff017f"
                                                  "6162")});
        else if (kind == QLatin1String("sysex past end"))
            bytes = midiFile(0, 1, 500,
                             {QByteArray::fromHex("00903c64"
                                                  "00f0ffffff7f"
                                                  "7e")});
        else if (kind == QLatin1String("no notes"))
            bytes = midiFile(0, 1, 500,
                             {QByteArray::fromHex("00ff510307a120"
                                                  "8374ff2f00")});
        else if (kind == QLatin1String("no end of track"))
            bytes = midiFile(0, 1, 500, {kNoteTrack.left(kNoteTrack.size() - 4)});
        else if (kind == QLatin1String("riff"))
            bytes = testsupport::riffMidi(tune);
        else if (kind == QLatin1String("riff junk"))
            bytes = testsupport::riffMidi(randomBytes(7, 3000));
        else if (kind == QLatin1String("riff random"))
            bytes = testsupport::riffMidi(tune).left(12) + randomBytes(8, 3000);
        else if (kind == QLatin1String("riff cut"))
            bytes = testsupport::riffMidi(tune.left(tune.size() - 5));
        else if (kind.startsWith(QLatin1String("flip any ")))
            bytes = withBitsFlipped(tune, kind.mid(9).toUInt() * 104729, 4, 0);
        else
            return false;
        return testsupport::writeFile(path, bytes);
    }

    bool makePictureCase(const QString &kind, std::optional<QString> &answer)
    {
        if (kind == QLatin1String("cancel"))
            return true;
        QString path = m_dir->filePath(QStringLiteral("kuvat/tausta.jpg"));
        answer = path;
        if (kind == QLatin1String("missing"))
            return true;
        if (isPathKind(kind)) {
            const bool made = placeAtPath(kind, QStringLiteral("tausta.jpg"), goodJpeg(), path);
            answer = path;
            return made;
        }
        if (const std::optional<bool> made = makeAnyReadersCase(kind, path, goodJpeg()))
            return *made;
        // Reached by the kinds special to pictures; the path kinds and the common ones have
        // returned above.
        const QByteArray jpeg = goodJpeg();
        QByteArray bytes;
        // Flips start at 2 in the JPEG to keep its start marker, and at 33 in the PNG to keep the
        // signature (8 bytes) and the IHDR chunk (25 bytes), so the damage falls behind what
        // identifies the file. The broken checksum is the one at offset 29, belonging to IHDR.
        if (kind == QLatin1String("marker only"))
            bytes = jpeg.left(2);
        else if (kind == QLatin1String("cut in header"))
            bytes = jpeg.left(120);
        else if (kind == QLatin1String("cut in data"))
            bytes = jpeg.left(jpeg.size() * 2 / 3);
        else if (kind == QLatin1String("claims 60000"))
            bytes = testsupport::jpegClaiming(QSize(60000, 60000));
        else if (kind == QLatin1String("claims 65535"))
            bytes = testsupport::jpegClaiming(QSize(65535, 65535));
        else if (kind == QLatin1String("claims zero"))
            bytes = testsupport::jpegClaiming(QSize(0, 16));
        else if (kind == QLatin1String("claims too wide"))
            bytes = testsupport::jpegClaiming(QSize(16385, 1));
        else if (kind.startsWith(QLatin1String("flip any ")))
            bytes = withBitsFlipped(jpeg, kind.mid(9).toUInt() * 15485863, 8, 2);
        else if (kind == QLatin1String("damaged profile"))
            bytes = jpegWithDamagedProfile();
        else if (kind == QLatin1String("png"))
            bytes = pictureBytes("PNG", QSize(48, 32));
        else if (kind == QLatin1String("png cut"))
            bytes = pictureBytes("PNG", QSize(48, 32)).chopped(30);
        else if (kind == QLatin1String("png bad checksum"))
            bytes = withBitFlipped(pictureBytes("PNG", QSize(48, 32)), 29, 0);
        else if (kind == QLatin1String("png flip"))
            bytes = withBitsFlipped(pictureBytes("PNG", QSize(48, 32)), 7919, 4, 33);
        else if (kind == QLatin1String("gif cut"))
            bytes = gifClaiming(QSize(24, 16)).chopped(3);
        else if (kind == QLatin1String("bmp cut"))
            bytes = pictureBytes("BMP", QSize(48, 32)).chopped(2000);
        else if (kind == QLatin1String("png 60000"))
            bytes = pngClaiming(QSize(60000, 60000));
        else if (kind == QLatin1String("gif 60000"))
            bytes = gifClaiming(QSize(60000, 60000));
        else if (kind == QLatin1String("bmp 60000"))
            bytes = bmpClaiming(QSize(60000, 60000));
        else if (kind == QLatin1String("ppm 60000"))
            bytes = QByteArray("P6\n60000 60000\n255\n") + QByteArray(64, '\x7f');
        else if (kind == QLatin1String("xpm 60000"))
            bytes = "/* XPM */\nstatic char *kuva[] = {\n\"60000 60000 1 1\",\n\"a c #ffffff\",\n\"a\"\n};\n";
        else
            return false;
        return testsupport::writeFile(path, bytes);
    }

    // A game won, one lost and one lost on time, with the program folder as
    // it is: the result boxes of the game's design and nothing else.
    void playOneOfEach()
    {
        // Boxes of earlier steps are dropped, since the list is compared as a whole at the end, in
        // the order win, loss, time-out.
        m_boxes.clear();
        // A word of three letters keeps the win short when every click is heard.
        startGameWithSlot(kShortWordSlot);
        QVERIFY(withinBound([this] { winGame(); }));
        // No game is started here: the lost game uses whatever word the window holds after the
        // win.
        QVERIFY(withinBound([this] { loseGame(); }));
        QVERIFY(withinBound([this] {
            m_window->mnuon_Click();
            m_window->Option1_Click();
            m_window->Command2_Click();
            // Eleven ticks against a limit of ten seconds, called directly so that no real time
            // passes. The list below allows just one time-out box for all of them.
            for (int tick = 0; tick <= 10; ++tick)
                m_window->Timer1_Timer();
            m_window->mnuoff_Click();
        }));
        const QStringList expected{
            utf8(texts::kWinTitle) + QLatin1Char('|') + utf8(texts::kWinText),
            utf8(texts::kLossTitle) + QLatin1Char('|') + utf8(texts::kLossText),
            utf8(texts::kTimeOutTitle) + QLatin1Char('|') + utf8(texts::kTimeOutText),
        };
        QCOMPARE(m_boxes, expected);
        m_boxes.clear();
    }

    void startGameWithSlot(int slot)
    {
        // Must be set before the click, because the click draws the word through the random source
        // that reads it.
        m_slot = slot;
        m_window->mnuFileNewGame_Click();
    }

    QString lowerWord() const { return m_window->board.word.toLower(); }

    void winGame()
    {
        // Copied, because the word on the board may be replaced once the game is won.
        const QString word = m_window->board.word;
        const int gamesBefore = m_window->scoreboard.games;
        for (const QChar c : word) {
            // The count of games rises as soon as the last letter is found. For "Mopo" that is
            // after m, o and p, and going on to the second o would play into the next game.
            if (m_window->scoreboard.games != gamesBefore)
                break;
            for (platform::LetterKey *key : m_window->cmdLetter) {
                // A letter that occurs again finds its key used up and is skipped. A character
                // without a key, such as a space, matches nothing.
                if (key->isEnabled() && key->text() == QString(c.toUpper()))
                    m_window->cmdLetter_Click(key->index());
            }
        }
        QCOMPARE(m_window->scoreboard.games, gamesBefore + 1);
    }

    void loseGame()
    {
        const QString word = lowerWord();
        const int gamesBefore = m_window->scoreboard.games;
        // Presses the keys absent from the word, in key order, until the count of games rises.
        // Used keys are not skipped, so this expects a game in which no letter was tried yet.
        for (platform::LetterKey *key : m_window->cmdLetter) {
            if (m_window->scoreboard.games != gamesBefore)
                break;
            if (!word.contains(key->text().toLower()))
                m_window->cmdLetter_Click(key->index());
        }
        QCOMPARE(m_window->scoreboard.games, gamesBefore + 1);
    }

    // A new game draws the word the random numbers ask for, and a letter of it
    // is shown in every place it has, with the key used up.
    void checkGamePlaysOn()
    {
        m_boxes.clear();
        // Moves on by 37 slots, wrapping at the table's end, so the expected word comes from
        // another slot than the last one and an old word left on the board is noticed. Starting
        // from slot 0 the rows go to 37, then 74.
        const int slot = (m_slot + 37) % modZorvanti::kWordTableSize;
        QVERIFY(withinBound([&] { startGameWithSlot(slot); }));
        QCOMPARE(m_window->board.word, modZorvanti::WordTable.at(static_cast<std::size_t>(slot)));
        QCOMPARE(m_window->board.length, m_window->board.word.size());
        QCOMPARE(m_window->board.wrongGuesses, 0);

        // A reference and not a copy, so the checks after the click see the board as the click
        // left it.
        const WordBoard &board = m_window->board;
        platform::LetterKey *key = nullptr;
        for (platform::LetterKey *candidate : m_window->cmdLetter) {
            if (lowerWord().contains(candidate->text().toLower())) {
                key = candidate;
                break;
            }
        }
        QVERIFY(key != nullptr);
        QVERIFY(withinBound([&] { m_window->cmdLetter_Click(key->index()); }));
        int shown = 0;
        // The places of the board count from 1 up to and including length.
        for (int i = 1; i <= board.length; ++i) {
            if (board.letters[i] == key->text()) {
                QCOMPARE(board.shown[i], key->text());
                ++shown;
            }
        }
        // Without this the loop would pass silently if no place held the letter.
        QVERIFY(shown > 0);
        QCOMPARE(board.wrongGuesses, 0);
        QVERIFY(!key->isEnabled());
        QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.join(QLatin1Char('\n'))));
    }

    static bool needsOrdinaryUser()
    {
        // The variable is set for the child, so the child never starts another child, whatever
        // user it runs as.
        return ::geteuid() == 0 && !qEnvironmentVariableIsSet(kAsUserVariable);
    }

    // Root reads files that nobody else may, so the row is run again by a
    // copy of this program that drops to an ordinary user before it starts.
    void runAsOrdinaryUser()
    {
        // Declared before the process, so the folder is removed after the child object is gone.
        QTemporaryDir place(QDir::tempPath() + QStringLiteral("/zorvanti-user-XXXXXX"));
        QVERIFY(place.isValid());
        const QFileDevice::Permissions open =
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
            QFileDevice::ReadOther | QFileDevice::ExeOther | QFileDevice::ReadGroup | QFileDevice::ExeGroup;
        // A QTemporaryDir is open to its owner alone, so the other user could not even enter it.
        // The permissions used for the folder and the copies amount to 0755.
        QVERIFY(QFile::setPermissions(place.path(), open));
        const QString program = place.filePath(QStringLiteral("tst_malformedinput"));
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));
        QVERIFY(QFile::setPermissions(program, open));
        // The sound module goes beside the copy, where the program looks for it first.
        const QString moduleName = QString::fromLatin1(platform::audio::kModuleFile);
        const QString module = QCoreApplication::applicationDirPath() + QLatin1Char('/') + moduleName;
        QVERIFY(QFile::copy(module, place.filePath(moduleName)));
        QVERIFY(QFile::setPermissions(place.filePath(moduleName), open));

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kAsUserVariable), QString::number(kNobody));
        // That folder belongs to the user running the parent; the child must not try to use it.
        // The same goes for HOME, which is pointed at a place that does not exist.
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        environment.insert(QStringLiteral("HOME"), QStringLiteral("/nonexistent"));
        // The leak checker's list of library leaks must be readable by that user as well.
        QString leakOptions = environment.value(QStringLiteral("LSAN_OPTIONS"));
        const QRegularExpression suppressions(QStringLiteral("suppressions=([^:]+)"));
        // Swaps just the file name inside the option string, up to the next colon, so the other
        // options stay as they are. With no such entry the variable is passed on unchanged.
        if (const auto match = suppressions.match(leakOptions); match.hasMatch()) {
            const QString copy = place.filePath(QStringLiteral("lsan.supp"));
            QVERIFY(QFile::copy(match.captured(1), copy));
            QVERIFY(QFile::setPermissions(copy, open));
            leakOptions.replace(match.capturedStart(1), match.capturedLength(1), copy);
            environment.insert(QStringLiteral("LSAN_OPTIONS"), leakOptions);
        }
        // Names a single row in the form Qt Test accepts on its command line, such as
        // "soundEffectFiles:unreadable".
        const QString row = QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char(':') +
                            QString::fromLatin1(QTest::currentDataTag());
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setWorkingDirectory(place.path());
        // Both streams are read as one, so a failing child's whole output can be shown in the
        // parent's message.
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(program, {row});
        QVERIFY(child.waitForFinished(90000));
        const QByteArray output = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
        // An exit code of 0 alone does not show that the row was run. The line with this function
        // and tag does.
        const QByteArray passed = QByteArray("PASS   : MalformedInputTest::") + QTest::currentTestFunction() +
                                  '(' + QTest::currentDataTag() + ')';
        QVERIFY2(output.contains(passed), output.constData());
    }

    std::unique_ptr<frmMain> m_window;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_program;
    QStringList m_boxes;
    // Slot that the next draw will land in; the random source reads it through this.
    int m_slot = 0;
    bool m_musicPlays = false;
};

// Drops to the user named by the environment before anything else starts, for
// the rows that need a file its reader may not read.
static bool becomeOrdinaryUser()
{
    const QByteArray user = qgetenv(kAsUserVariable);
    if (user.isEmpty() || ::geteuid() != 0)
        return true;
    // Text that is no number gives 0. The identity would then still be root, and the last
    // condition below reports that as a failure.
    const auto id = static_cast<uid_t>(user.toUInt());
    // The order matters: once the user number is given up, the process may no longer change its
    // groups. The closing geteuid() confirms that root is really gone.
    if (::setgroups(0, nullptr) != 0 || ::setgid(id) != 0 || ::setuid(id) != 0 || ::geteuid() == 0)
        return false;
    // A changed user makes the process undumpable, which the leak checker needs it to be.
    ::prctl(PR_SET_DUMPABLE, 1);
    return true;
}

int main(int argc, char *argv[])
{
    // Comes before QApplication, so that everything Qt opens is opened as the ordinary user. The
    // non-zero exit makes the parent's row fail with this message in its output.
    if (!becomeOrdinaryUser()) {
        std::fprintf(stderr, "could not drop to an ordinary user\n");
        return 1;
    }
    // As the game does, before any picture is read.
    platform::silencePictureReaders();
    QApplication app(argc, argv);
    MalformedInputTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_malformedinput.moc"

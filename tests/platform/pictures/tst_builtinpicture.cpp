/*
 * Checks that built-in pictures and the icon come out pixel for pixel like their files, without
 * loading an image plugin, and that the baked format behind them is read and written correctly.
 * Frames go through writeFrames and readFrames, or through bytes built by hand in bakedRow, and
 * must return unchanged or be refused as a whole. Several tests compare addresses to tell whether
 * a frame borrows its pixels from the given bytes or owns a copy. The plugin test has to stay
 * first, since later tests decode files and may load plugins for the whole process.
 */
#include "platform/pictures/BakedPicture.h"
#include "platform/pictures/BuiltInPicture.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QResource>
#include <QSysInfo>
#include <QTest>
#include <QtEndian>

#include <cstring>

namespace {

// The image plugins mapped into this process so far.
QStringList loadedImagePlugins()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    // An unreadable list counts as a loaded plugin, so the test fails instead of passing without
    // having looked.
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("unreadable /proc/self/maps")};
    QStringList plugins;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const int at = line.indexOf("/imageformats/");
        // A library is usually mapped in several pieces, one line for each, so its name is kept
        // once.
        if (at >= 0 && !plugins.contains(QString::fromLatin1(line.mid(at))))
            plugins << QString::fromLatin1(line.mid(at));
    }
    return plugins;
}

// A baked picture of one row of pixels, the 32-bit words of RGB32 given as they are stored, in
// the byte order marked by order (0 little-endian, 1 big-endian).
QByteArray bakedRow(quint32 order, const QByteArray &pixels)
{
    // After the four magic bytes come seven words: among them the version at 4, the byte order at
    // 12, the width at 16, the format at 24 and the bytes per row at 28, with pixels from 32.
    // Eight bytes of pixels give a width of 2 and a row of 8 bytes.
    QByteArray bytes("ZPIC");
    const auto width = static_cast<quint32>(pixels.size() / 4);
    for (const quint32 word : {platform::baked::kVersion, quint32{1}, order, width, quint32{1},
                               quint32{QImage::Format_RGB32}, width * 4}) {
        char stored[4];
        // Header words are little-endian on any machine; the order mark applies to the pixels
        // alone.
        qToLittleEndian(word, stored);
        bytes.append(stored, 4);
    }
    return bytes + pixels;
}

} // namespace

class BuiltInPictureTest : public QObject
{
    Q_OBJECT

private slots:
    // First, while no picture has been read in this process: what the first
    // window shows needs no image plugin and no decoder.
    void theFirstWindowsPicturesLoadNoImagePlugin()
    {
        // Qt Test runs the slots in the order they are declared. This check makes sure the start
        // of the application has loaded no plugin already, which would otherwise be blamed on the
        // pictures below.
        QVERIFY(loadedImagePlugins().isEmpty());
        for (const char *name : {"background.jpg", "post.bmp", "beam.bmp", "face.gif"})
            QVERIFY2(!platform::builtInPicture(QString::fromLatin1(name)).isNull(), name);
        QVERIFY(!platform::builtInIcon(QStringLiteral("icon.ico")).isNull());
        QCOMPARE(loadedImagePlugins(), QStringList());
    }

    void picturesMatchTheirFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::newRow("background") << QStringLiteral("background.jpg") << QSize(718, 379);
        QTest::newRow("post") << QStringLiteral("post.bmp") << QSize(37, 380);
        QTest::newRow("beam") << QStringLiteral("beam.bmp") << QSize(189, 38);
        QTest::newRow("face") << QStringLiteral("face.gif") << QSize(42, 44);
    }

    void picturesMatchTheirFiles()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        const QImage picture = platform::builtInPicture(name).toImage();
        QCOMPARE(picture.size(), size);
        // The same pixels as a pixmap loaded by name, which lets Qt find the format.
        const QImage byName = QPixmap(QStringLiteral(":/assets/") + name).toImage();
        // Both images have passed through a QPixmap, so any conversion it makes applies to both
        // and what remains is a difference in pixels.
        QCOMPARE(picture, byName);
    }

    void theIconHasEverySizeOfItsFile()
    {
        const QIcon icon = platform::builtInIcon(QStringLiteral("icon.ico"));
        QImageReader file(QStringLiteral(":/assets/icon.ico"));
        QList<QSize> sizes;
        do {
            const QImage frame = file.read();
            QVERIFY(!frame.isNull());
            sizes << frame.size();
            // Asking for a size the icon lacks can yield a pixmap of another size, so the
            // comparison also catches a missing frame.
            QCOMPARE(icon.pixmap(frame.size()).toImage(), QPixmap::fromImage(frame).toImage());
        } while (file.jumpToNextImage());
        // Equal lists mean the same sizes in the file's order, with none added.
        QCOMPARE(icon.availableSizes(), sizes);
    }

    void damagedBakedPicturesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QImage picture(3, 2, QImage::Format_RGB32);
        const QByteArray good = platform::baked::writeFrames({picture});
        // The edits below hit single header fields: byte 4 makes the version 9, byte 12 makes the
        // order 2, which is neither 0 nor 1, and bytes 16 and 17 turn the width 3 into 65535, far
        // more than the bytes can hold.
        QByteArray wrongVersion = good;
        wrongVersion[4] = 9;
        QByteArray otherOrder = good;
        otherOrder[12] = 2;
        QByteArray hugeWidth = good;
        hugeWidth[16] = char(0xff);
        hugeWidth[17] = char(0xff);
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("other magic") << QByteArray("PNG") + good.mid(3);
        QTest::newRow("other version") << wrongVersion;
        // This row and the next are one byte short and one byte long: the length must match the
        // header exactly.
        QTest::newRow("cut short") << good.left(good.size() - 1);
        QTest::newRow("trailing bytes") << good + "x";
        QTest::newRow("unknown byte order") << otherOrder;
        QTest::newRow("absurd width") << hugeWidth;
        QTest::newRow("header only") << good.left(16);
    }

    void damagedBakedPicturesAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(platform::baked::readFrames(bytes).isEmpty());
    }

    void bakedFramesComeBackAsWritten()
    {
        QImage opaque(5, 3, QImage::Format_RGB32);
        opaque.fill(QColor(10, 200, 30));
        // The last pixel of the last row differs from the fill, so rows that are shifted, swapped
        // or cut show up. The second frame has another size and format, which must be kept apart
        // from the first.
        opaque.setPixelColor(4, 2, Qt::red);
        QImage clear(2, 2, QImage::Format_ARGB32_Premultiplied);
        clear.fill(Qt::transparent);
        clear.setPixelColor(1, 0, QColor(0, 0, 255, 128));
        const QList<QImage> frames =
            platform::baked::readFrames(platform::baked::writeFrames({opaque, clear}));
        QCOMPARE(frames.size(), 2);
        QCOMPARE(frames[0], opaque);
        QCOMPARE(frames[1], clear);
    }

    // A picture baked on a machine of either byte order reads the same on this one, copied or
    // borrowed.
    void bakedPixelsReadTheSameInEitherByteOrder_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("borrowable");
        // Two opaque pixels, red 0x11, green 0x22, blue 0x33 and red 0xa1, green 0xb2, blue
        // 0xc3: their words 0xff112233 and 0xffa1b2c3 stored low byte first or high byte first.
        const bool littleEndian = QSysInfo::ByteOrder == QSysInfo::LittleEndian;
        // Borrowing is possible when the stored order is this machine's own; otherwise the bytes
        // have to be swapped, which needs a copy even if Borrowed was asked for.
        QTest::newRow("little-endian pixels")
            << bakedRow(0, QByteArray::fromHex("332211ffc3b2a1ff")) << littleEndian;
        QTest::newRow("big-endian pixels")
            << bakedRow(1, QByteArray::fromHex("ff112233ffa1b2c3")) << !littleEndian;
    }

    void bakedPixelsReadTheSameInEitherByteOrder()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, borrowable);
        for (const auto pixels : {platform::baked::Pixels::Copied, platform::baked::Pixels::Borrowed}) {
            const QList<QImage> frames = platform::baked::readFrames(bytes, pixels);
            QCOMPARE(frames.size(), 1);
            QCOMPARE(frames[0].size(), QSize(2, 1));
            QCOMPARE(frames[0].pixel(0, 0), qRgb(0x11, 0x22, 0x33));
            QCOMPARE(frames[0].pixel(1, 0), qRgb(0xa1, 0xb2, 0xc3));
            const auto *bits = reinterpret_cast<const char *>(frames[0].constBits());
            // Pixels that lie inside the given bytes are borrowed, and those bytes must then
            // outlive the frame. constBits() matters here, as bits() could detach the image and
            // give the address of a fresh copy.
            const bool borrowed = bits >= bytes.constData() && bits < bytes.constData() + bytes.size();
            QCOMPARE(borrowed, pixels == platform::baked::Pixels::Borrowed && borrowable);
        }
    }

    // What this machine writes is marked with its own byte order and borrowed as it is.
    void bakedPixelsAreWrittenInThisMachinesOrder()
    {
        QImage picture(1, 1, QImage::Format_RGB32);
        picture.setPixel(0, 0, qRgb(0x11, 0x22, 0x33));
        const QByteArray written = platform::baked::writeFrames({picture});
        const bool littleEndian = QSysInfo::ByteOrder == QSysInfo::LittleEndian;
        // The mark itself is stored low byte first, so big-endian, 1, reads 01000000 even on a
        // big-endian machine.
        QCOMPARE(written.mid(12, 4), QByteArray::fromHex(littleEndian ? "00000000" : "01000000"));
        QCOMPARE(written.right(4), QByteArray::fromHex(littleEndian ? "332211ff" : "ff112233"));
    }

    void borrowedFramesPointIntoTheBytesWhenAligned_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("borrowed");
        QTest::newRow("rows aligned") << 0 << true;
        QTest::newRow("rows one byte off") << 1 << false;
    }

    void borrowedFramesPointIntoTheBytesWhenAligned()
    {
        QFETCH(int, offset);
        QFETCH(bool, borrowed);
        QImage picture(3, 2, QImage::Format_RGB32);
        picture.fill(QColor(10, 200, 30));
        picture.setPixelColor(2, 1, Qt::red);
        const QByteArray written = platform::baked::writeFrames({picture});
        // Storage that starts 4-aligned, the picture placed at 4 - offset in it.
        QByteArray storage(written.size() + 4, '\0');
        // Both rows depend on this: from an unaligned start, offset 0 would not be the aligned
        // case.
        QCOMPARE(reinterpret_cast<quintptr>(storage.constData()) % 4, quintptr{0});
        // Offset 0 puts the picture at byte 4, offset 1 at byte 3 and so off the alignment of
        // 32-bit pixels. The four spare bytes are just enough for offset 0, where the picture ends
        // with the storage.
        char *start = storage.data() + 4 - offset;
        std::memcpy(start, written.constData(), static_cast<std::size_t>(written.size()));
        // Wraps the bytes without copying them, which keeps the chosen alignment; storage must
        // therefore live as long as bytes and the frames borrowed from it.
        const QByteArray bytes = QByteArray::fromRawData(start, written.size());

        const QList<QImage> frames = platform::baked::readFrames(bytes, platform::baked::Pixels::Borrowed);
        QCOMPARE(frames.size(), 1);
        QCOMPARE(frames[0], picture);
        const auto *bits = reinterpret_cast<const char *>(frames[0].constBits());
        QCOMPARE(bits >= bytes.constData() && bits < bytes.constData() + bytes.size(), borrowed);
        // Copied frames never point into the bytes.
        const QList<QImage> copies = platform::baked::readFrames(bytes);
        const auto *copied = reinterpret_cast<const char *>(copies.constFirst().constBits());
        QVERIFY(copied < bytes.constData() || copied >= bytes.constData() + bytes.size());
    }

    void theBackgroundIsHeldOnceWhereTheProgramKeepsIt()
    {
        // Its pixels are the program's own resource, not a copy of them.
        const QResource resource(QStringLiteral(":/baked/background.jpg.pic"));
        QVERIFY(resource.isValid());
        const auto *begin = reinterpret_cast<const char *>(resource.data());
        // The address is compared and never read, since the temporary image is gone after this
        // statement. It can lie in the resource only while the entry is stored uncompressed and no
        // step from file to pixmap copies the pixels.
        const auto *bits = reinterpret_cast<const char *>(
            platform::builtInPicture(QStringLiteral("background.jpg")).toImage().constBits());
        QVERIFY(bits >= begin && bits < begin + resource.size());
    }

    void aGifKeepsItsTransparency()
    {
        QVERIFY(platform::builtInPicture(QStringLiteral("face.gif")).hasAlphaChannel());
    }

    void aMissingPictureIsNull()
    {
        QVERIFY(platform::builtInPicture(QStringLiteral("missing.bmp")).isNull());
    }
};

QTEST_MAIN(BuiltInPictureTest)
#include "tst_builtinpicture.moc"

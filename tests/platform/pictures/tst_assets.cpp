/*
 * Checks the pictures, sounds and tunes themselves: sizes, transparency, colours, loudness and
 * file structure. Built-in pictures come from the resources under :/assets/, while background
 * pictures, sounds and music are read from the source tree. Pictures are decoded through
 * QImageReader and judged by their pixels; WAVE and MIDI files are walked chunk by chunk on their
 * raw bytes. Most tests take their files from a _data function, so a new asset usually means a new
 * row, except for tunes, which are found by listing the voice folder.
 */
#include "support/TestSupport.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QTest>
#include <QtEndian>

#include <cmath>

namespace {

const QSize windowClientSize(705, 434);

// Gives a null image when reading fails and prints the reader's reason, so the caller's failed
// check is explained in the test output.
QImage loadPicture(const QString &path)
{
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull())
        qWarning("%s: %s", qPrintable(path), qPrintable(reader.errorString()));
    return image;
}

// Pixels whose colour lies within a small distance of the given one, as a share of the picture.
double shareNear(const QImage &image, QRgb colour, int tolerance)
{
    // The tolerance holds per channel: for (128, 0, 0) and 16, the pixel (120, 10, 0) counts and
    // (128, 17, 0) does not. A null image ends in 0.0 / 0, which is NaN and fails the callers'
    // comparisons.
    qint64 near = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (std::abs(qRed(p) - qRed(colour)) <= tolerance &&
                std::abs(qGreen(p) - qGreen(colour)) <= tolerance &&
                std::abs(qBlue(p) - qBlue(colour)) <= tolerance)
                ++near;
        }
    return double(near) / (qint64(image.width()) * image.height());
}

QString voiceDir()
{
    return testsupport::sourceDir() + QStringLiteral("/voice");
}

} // namespace

class AssetsTest : public QObject
{
    Q_OBJECT

private slots:
    void builtInPictureHasItsSize_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("maxColours"); // 0: any number
        QTest::newRow("background") << ":/assets/background.jpg" << QSize(718, 379) << 0;
        QTest::newRow("post") << ":/assets/post.bmp" << QSize(37, 380) << 0;
        QTest::newRow("beam") << ":/assets/beam.bmp" << QSize(189, 38) << 0;
        QTest::newRow("face") << ":/assets/face.gif" << QSize(42, 44) << 0;
        QTest::newRow("icon") << ":/assets/icon.ico" << QSize(32, 32) << 16;
        QTest::newRow("hand cursor") << ":/assets/hand.png" << QSize(32, 32) << 0;
    }

    void builtInPictureHasItsSize()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        QFETCH(int, maxColours);
        const QImage image = loadPicture(path);
        QVERIFY2(!image.isNull(), qPrintable(path));
        QCOMPARE(image.size(), size);
        if (maxColours > 0) {
            // A set counts repeated colours once. In the rows with a limit of 0 this part is
            // skipped, so photographs with thousands of colours pass.
            QSet<QRgb> colours; // of the opaque pixels; the transparency mask is no colour
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qAlpha(image.pixel(x, y)) != 0)
                        colours.insert(image.pixel(x, y));
            QVERIFY2(colours.size() <= maxColours, qPrintable(QString::number(colours.size())));
        }
    }

    // The face lies on the round head and the cursor's hot spot is the top of its finger,
    // so both need transparency exactly where the picture is empty.
    void pictureIsTransparentOnlyAroundItsFigure_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<bool>("opaque");
        QTest::newRow("face, top-left corner") << ":/assets/face.gif" << QPoint(0, 0) << false;
        QTest::newRow("face, top-right corner") << ":/assets/face.gif" << QPoint(41, 0) << false;
        QTest::newRow("face, bottom-left corner") << ":/assets/face.gif" << QPoint(0, 43) << false;
        // The face is 42 x 44, so its last pixel is (41, 43); this row and the other corners must
        // change if the picture's size does.
        QTest::newRow("face, bottom-right corner") << ":/assets/face.gif" << QPoint(41, 43) << false;
        QTest::newRow("face, middle") << ":/assets/face.gif" << QPoint(21, 22) << true;
        QTest::newRow("face, left edge of the oval") << ":/assets/face.gif" << QPoint(2, 22) << true;
        QTest::newRow("hand, corner") << ":/assets/hand.png" << QPoint(0, 0) << false;
        QTest::newRow("hand, above the finger tip") << ":/assets/hand.png" << QPoint(12, 0) << false;
        // Together with the row above, this pins the finger's top edge: (12, 0) is empty and (12,
        // 1) is solid. Moving the drawing by one pixel up or down breaks one of the two.
        QTest::newRow("hand, finger tip (hot spot)") << ":/assets/hand.png" << QPoint(12, 1) << true;
    }

    void pictureIsTransparentOnlyAroundItsFigure()
    {
        QFETCH(QString, path);
        QFETCH(QPoint, point);
        QFETCH(bool, opaque);
        const QImage image = loadPicture(path);
        QVERIFY(image.hasAlphaChannel());
        QCOMPARE(qAlpha(image.pixel(point)), opaque ? 255 : 0);
    }

    void gallowsWoodIsMaroonWithSpecks_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QColor>("speck");
        QTest::newRow("post") << ":/assets/post.bmp" << QColor(65, 0, 0);
        QTest::newRow("beam") << ":/assets/beam.bmp" << QColor(0, 0, 0);
    }

    void gallowsWoodIsMaroonWithSpecks()
    {
        QFETCH(QString, path);
        QFETCH(QColor, speck);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The colour depth is read from the file's own header, as the decoded image need not keep
        // it. It is a 16-bit value at offset 28, so 30 bytes just cover it.
        const QByteArray bytes = file.read(30);
        QVERIFY(bytes.startsWith("BM"));
        QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 28), quint16(24)); // bits per pixel
        const QImage image = loadPicture(path);
        const double maroon = shareNear(image, qRgb(128, 0, 0), 16);
        const double specks = shareNear(image, speck.rgb(), 16);
        // No pixel counts in both shares: maroon needs a red of at least 128 - 16 = 112, while the
        // lighter speck colour reaches 65 + 16 = 81 at most. The upper bound on specks keeps the
        // wood mostly maroon.
        QVERIFY2(maroon > 0.6, qPrintable(QString::number(maroon)));
        QVERIFY2(specks > 0.03 && specks < 0.4, qPrintable(QString::number(specks)));
    }

    // The word is printed in black over the left part of the background.
    void backgroundStaysLightWhereTheWordIsPrinted()
    {
        const QImage image = loadPicture(QStringLiteral(":/assets/background.jpg"));
        QVERIFY(!image.isNull());
        qint64 sum = 0;
        qint64 dark = 0;
        const QRect area(16, 40, 335, 200);
        // QRect's bottom() and right() are the last row and column inside, hence <=: y runs from
        // 40 to 239 and x from 16 to 350.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const int grey = qGray(image.pixel(x, y));
                sum += grey;
                dark += grey < 128;
            }
        const qint64 pixels = qint64(area.width()) * area.height();
        QVERIFY2(sum / pixels > 225, qPrintable(QString::number(sum / pixels)));
        // Fewer than one pixel in a hundred may be dark: of 335 * 200 = 67000 pixels, at most 669.
        // Multiplying instead of dividing avoids rounding.
        QVERIFY(dark * 100 < pixels);
    }

    // The picture folder offers one background smaller than the window and one larger,
    // besides pictures of the built-in size.
    void pictureFolderHoldsSmallAndLargeBackgrounds()
    {
        const QDir dir(testsupport::sourceDir() + QStringLiteral("/taustat"));
        const QStringList names = dir.entryList({QStringLiteral("*.jpg")}, QDir::Files);
        QVERIFY(names.size() >= 3);
        bool smaller = false;
        bool larger = false;
        for (const QString &name : names) {
            QImageReader reader(dir.filePath(name));
            // Asks the reader what it recognised, so a file merely named .jpg but holding another
            // kind of picture fails here.
            QCOMPARE(reader.format(), QByteArray("jpeg"));
            const QSize size = reader.read().size();
            QVERIFY2(!size.isEmpty(), qPrintable(name));
            // Both sides must be smaller, or both larger. A picture of the built-in 718 x 379
            // counts as neither, being wider than 705 but lower than 434.
            smaller |= size.width() < windowClientSize.width() && size.height() < windowClientSize.height();
            larger |= size.width() > windowClientSize.width() && size.height() > windowClientSize.height();
        }
        QVERIFY(smaller);
        QVERIFY(larger);
    }

    void soundIsShortLoudEnoughPcmWave_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("longest");
        // Every sound holds the game while it plays.
        QTest::newRow("click") << "done.wav" << 0.25;
        QTest::newRow("win") << "voitit.wav" << 1.5;
        QTest::newRow("loss") << "end.wav" << 1.5;
        QTest::newRow("time out") << "ok.wav" << 1.5;
    }

    void soundIsShortLoudEnoughPcmWave()
    {
        QFETCH(QString, name);
        QFETCH(double, longest);
        QFile file(voiceDir() + QLatin1Char('/') + name);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QByteArray wav = file.readAll();
        QVERIFY(wav.startsWith("RIFF"));
        QCOMPARE(wav.mid(8, 4), QByteArray("WAVE"));
        quint16 format = 0, channels = 0, bits = 0;
        quint32 rate = 0;
        QByteArray samples;
        // Chunks start after "RIFF", a length and "WAVE", 12 bytes in all. Each has a 4-byte name,
        // a 4-byte length and a body padded to an even size: a body of 16 bytes at 12 leads to 36,
        // and one of 5 bytes takes 8 + 5 + 1 = 14. Unknown chunks are stepped over.
        for (qsizetype at = 12; at + 8 <= wav.size();) {
            const QByteArray id = wav.mid(at, 4);
            const quint32 size = qFromLittleEndian<quint32>(wav.constData() + at + 4);
            const char *body = wav.constData() + at + 8;
            // Checked before the body is used, so a length that runs past the end of the file
            // stops the test.
            QVERIFY(at + 8 + qsizetype(size) <= wav.size());
            if (id == "fmt ") {
                format = qFromLittleEndian<quint16>(body);
                channels = qFromLittleEndian<quint16>(body + 2);
                rate = qFromLittleEndian<quint32>(body + 4);
                bits = qFromLittleEndian<quint16>(body + 14);
            } else if (id == "data") {
                samples = QByteArray(body, size);
            }
            at += 8 + size + (size & 1);
        }
        QCOMPARE(format, quint16(1)); // PCM
        QCOMPARE(channels, quint16(1));
        QCOMPARE(bits, quint16(16));
        QVERIFY(rate == 22050 || rate == 44100);
        // Two bytes a sample, which holds because 16 bits and one channel were checked above; the
        // rate check likewise rules out division by zero. At 22050 Hz the click's 0.25 s allows
        // 5512 samples.
        const qsizetype count = samples.size() / 2;
        const double seconds = double(count) / rate;
        QVERIFY2(seconds > 0.05 && seconds <= longest, qPrintable(QString::number(seconds)));
        int peak = 0;
        for (qsizetype i = 0; i < count; ++i)
            peak = std::max(peak, std::abs(int(qFromLittleEndian<qint16>(samples.constData() + 2 * i))));
        // Clearly audible and not clipped: between about -6 and -1 dBFS.
        QVERIFY2(peak > 16384 && peak < 29205, qPrintable(QString::number(peak)));
    }

    void musicIsStandardMidiFile_data()
    {
        QTest::addColumn<QString>("path");
        const QDir dir(voiceDir());
        const QStringList names = dir.entryList({QStringLiteral("*.mid")}, QDir::Files);
        for (const QString &name : names)
            QTest::newRow(qPrintable(name)) << dir.filePath(name);
        // With no tune in the folder, this row's path names no file, so the test fails on opening
        // it instead of having nothing to check.
        if (names.isEmpty())
            QTest::newRow("no tune in voice/") << dir.filePath(QStringLiteral("*.mid"));
    }

    void musicIsStandardMidiFile()
    {
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        const QByteArray smf = file.readAll();
        QVERIFY(smf.startsWith("MThd"));
        // MIDI numbers are stored high byte first. The header's length of 6 covers three 16-bit
        // values at 8, 10 and 12, so the first track starts at 14.
        QCOMPARE(qFromBigEndian<quint32>(smf.constData() + 4), quint32(6));
        const quint16 format = qFromBigEndian<quint16>(smf.constData() + 8);
        const quint16 tracks = qFromBigEndian<quint16>(smf.constData() + 10);
        const quint16 division = qFromBigEndian<quint16>(smf.constData() + 12);
        QVERIFY(format <= 1);
        // With the top bit set, the division would mean time-code frames instead of ticks per
        // quarter note.
        QVERIFY(division > 0 && division < 0x8000); // ticks per quarter note
        qsizetype at = 14;
        for (int t = 0; t < tracks; ++t) {
            QCOMPARE(smf.mid(at, 4), QByteArray("MTrk"));
            const quint32 size = qFromBigEndian<quint32>(smf.constData() + at + 4);
            QVERIFY(at + 8 + qsizetype(size) <= smf.size());
            // The length 3 is given because the marker ends in a zero byte, which would otherwise
            // be taken for the end of the string.
            QCOMPARE(smf.mid(at + 8 + size - 3, 3), QByteArray("\xFF\x2F\x00", 3)); // end of track
            at += 8 + size;
        }
        // Landing exactly on the end shows that the header's track count is right and that nothing
        // follows the last track.
        QCOMPARE(at, smf.size());
    }
};

QTEST_MAIN(AssetsTest)
#include "tst_assets.moc"

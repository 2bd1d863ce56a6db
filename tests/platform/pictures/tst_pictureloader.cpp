/*
 * Runs platform::loadPicture() on pictures written into a fresh temporary folder and checks the
 * corner of at most kShown that comes back. Accepted pictures are compared with the fixture's
 * known upright colours, and photos also with a full decode by Qt. Refused input must give a null
 * image within a time and memory budget. Large photos and progressive JPEGs have limits of their
 * own, checked by measured peak memory and by the arithmetic of heldJpegBytes(). Tests that change
 * process-wide Qt settings put them back before their first check, because a failing check leaves
 * the function at once.
 */
#include "platform/pictures/JpegCorner.h"
#include "platform/pictures/PictureLoader.h"
#include "support/JpegFixture.h"
#include "support/PictureFixtures.h"

#include <QColorSpace>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using testsupport::jpegClaiming;
using testsupport::JpegFixture;
using testsupport::writeBytes;

// Lets a JpegFixture travel through a QVariant, which the "fixture" column and QFETCH need. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(testsupport::JpegFixture)

namespace {
// Wall-clock limit for one load, shared by the large photos and the refused files.
constexpr qint64 kTimeBudgetMs = 5000;
// What the window shows of a picture.
const QSize kShown(705, 434);

// The largest difference in any channel between two pictures of the same size, or
// 256 when their sizes differ.
int largestDifference(const QImage &a, const QImage &b)
{
    // 256 is one more than two 8-bit channels can ever differ, so pictures of unequal size fail
    // whatever tolerance the caller allows.
    if (a.size() != b.size())
        return 256;
    // Both sides get the same format first, so a loader that returns another pixel layout than
    // Qt's reader is still compared by colour alone. Format_RGB32 has no alpha, so alpha plays no
    // part.
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    int largest = 0;
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x) {
            const QRgb p = left.pixel(x, y);
            const QRgb q = right.pixel(x, y);
            // The worst channel counts, not a sum: (10, 20, 30) against (12, 19, 30) gives 2. The
            // maximum is carried over all pixels, so a single bad pixel is enough to raise the
            // result.
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

// The share of the cells' middles (and of the bars) near the colour the upright picture
// has there: JPEG blurs only the edges between cells.
double shareAsUpright(const QImage &picture, bool grayscale)
{
    int near = 0;
    int total = 0;
    // Starts half a cell in and moves by whole cells, so each sample sits in the middle of a cell.
    // A cell cut off before its middle by the picture's edge is not sampled.
    for (int v = testsupport::kCellSide / 2; v < picture.height(); v += testsupport::kCellSide) {
        for (int u = testsupport::kCellSide / 2; u < picture.width(); u += testsupport::kCellSide) {
            QColor expected = testsupport::uprightColor(QPoint(u, v));
            // A grey JPEG keeps only the brightness, so the expected colour is reduced to its grey
            // value before the comparison.
            if (grayscale)
                expected = QColor(qGray(expected.rgb()), qGray(expected.rgb()), qGray(expected.rgb()));
            ++total;
            if (testsupport::nearColor(picture.pixelColor(u, v), expected))
                ++near;
        }
    }
    // The bars are counted even when the picture does not reach them. At 300 x 200 the point (10,
    // 200) lies one row below the last row, 199, and is a miss; the share then stays above 0.97
    // only with at least 34 points in total, as 33 / 34 is 0.9706 and 32 / 33 is 0.9697.
    for (const QPoint &bar : {QPoint(200, 10), QPoint(10, 200)}) {
        ++total;
        if (bar.x() < picture.width() && bar.y() < picture.height() &&
            testsupport::nearColor(picture.pixelColor(bar), testsupport::uprightColor(bar)))
            ++near;
    }
    return total == 0 ? 0.0 : static_cast<double>(near) / total;
}

// Qt's own reader on the whole file, turned as the file says, cut to the corner: what
// the loader must show, decoded the long way.
QImage wholeDecodeCorner(const QString &path)
{
    QImageReader reader(path);
    // Off by default in QImageReader; without it the picture would come out as stored, not
    // upright.
    reader.setAutoTransform(true);
    const QImage whole = reader.read();
    // QImage::copy() fills whatever lies outside the source with blank pixels, so the rectangle is
    // bounded first: a 300 x 200 picture stays 300 x 200 instead of being padded to 705 x 434. A
    // failed read gives a null picture here, which largestDifference() reports as 256 against any
    // real one.
    return whole.copy(QRect(QPoint(0, 0), whole.size().boundedTo(kShown)));
}
} // namespace

// Qt Test runs the private slots as tests, calling a slot once per row of its _data partner, with
// init() before and cleanup() after each row.
class PictureLoaderTest : public QObject
{
    Q_OBJECT

private slots:
    // Every row gets a folder of its own, so no row trips over another's files.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }
    // Destroying the QTemporaryDir deletes the folder and what the row wrote into it.
    void cleanup() { m_dir.reset(); }

    void loadsAPictureAtItsOwnSize_data()
    {
        QTest::addColumn<QString>("relativePath");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QByteArray>("format");

        QTest::newRow("small JPEG") << "pieni.jpg" << QSize(48, 32) << QByteArray("JPG");
        // Cut on both sides: of 1024 x 640 only 705 x 434 is expected back.
        QTest::newRow("larger than the window") << "iso.jpg" << QSize(1024, 640) << QByteArray("JPG");
        QTest::newRow("PNG larger than the window") << "iso.png" << QSize(1024, 640) << QByteArray("PNG");
        QTest::newRow("blanks and non-ASCII in the path")
            << "Kesän kuvat/sininen taivas ä.jpg" << QSize(64, 48) << QByteArray("JPG");
        // Named like a high-density picture, still shown at its own size.
        QTest::newRow("@2x in the name") << "tausta@2x.jpg" << QSize(64, 48) << QByteArray("JPG");
        // The name and the contents disagree, so this row passes only when the format is taken
        // from the contents.
        QTest::newRow("PNG content behind a .jpg name")
            << "oikeasti.jpg" << QSize(40, 24) << QByteArray("PNG");
    }

    void loadsAPictureAtItsOwnSize()
    {
        QFETCH(QString, relativePath);
        QFETCH(QSize, size);
        QFETCH(QByteArray, format);
        const QString path = m_dir->filePath(relativePath);
        // One row names a subfolder that does not exist yet. For the others the folder is already
        // there, and mkpath() succeeds on an existing one.
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        const QColor colour(30, 140, 60);
        // Both colour arguments are the same, so the colour at the middle is known however the
        // picture is cut.
        QVERIFY(testsupport::writePicture(path, testsupport::bandedPicture(size, colour, colour, 0),
                                          format.constData()));

        const QImage picture = platform::loadPicture(path, kShown);

        // Only what shows is kept.
        QCOMPARE(picture.size(), size.boundedTo(kShown));
        QCOMPARE(picture.devicePixelRatio(), 1.0);
        // nearColor() and not equality, since JPEG does not keep colours exactly.
        QVERIFY(
            testsupport::nearColor(picture.pixelColor(picture.width() / 2, picture.height() / 2), colour));
    }

    void showsTheUprightCornerOfAPhoto_data()
    {
        QTest::addColumn<JpegFixture>("fixture");
        // Sets size and orientation only; the rows below change further fields on the returned
        // copy where they need to.
        const auto photo = [](QSize size, int orientation = 0) {
            JpegFixture fixture;
            fixture.size = size;
            fixture.orientation = orientation;
            return fixture;
        };
        QTest::newRow("smaller than the window") << photo(QSize(300, 200));
        QTest::newRow("larger than the window") << photo(QSize(2000, 1500));
        // Neither side is a multiple of 8 or 16: 1999 is 124 x 16 + 15 and 1501 is 93 x 16 + 13,
        // so the last column and the last row of blocks are only partly picture.
        QTest::newRow("a side not of whole blocks") << photo(QSize(1999, 1501));
        JpegFixture progressive = photo(QSize(2000, 1500));
        progressive.progressive = true;
        QTest::newRow("progressive") << progressive;
        JpegFixture fullChroma = photo(QSize(1600, 1200));
        fullChroma.halfChroma = false;
        QTest::newRow("full chroma (4:4:4)") << fullChroma;
        JpegFixture grey = photo(QSize(1600, 1200));
        grey.grayscale = true;
        QTest::newRow("grey") << grey;
        // Gives 16 rows, eight orientations in both byte orders. Orientations 5 to 8 swap the
        // sides, making 1403 x 1001 into 1001 x 1403, and both forms are larger than the window.
        // Several orientations take the upright corner from the file's right or bottom edge, where
        // the blocks are partial here: 1403 is 87 x 16 + 11 and 1001 is 62 x 16 + 9.
        for (int orientation = 1; orientation <= 8; ++orientation) {
            for (const bool bigEndian : {true, false}) {
                JpegFixture turned = photo(QSize(1403, 1001), orientation);
                turned.bigEndianExif = bigEndian;
                QTest::addRow("orientation %d, %s EXIF", orientation,
                              bigEndian ? "big-endian" : "little-endian")
                    << turned;
            }
        }
        JpegFixture progressiveUpright = photo(QSize(2000, 1500), 6);
        progressiveUpright.progressive = true;
        QTest::newRow("progressive, orientation 6") << progressiveUpright;
        // Turned upright, 300 x 900 becomes 900 x 300, so the expected result is 705 x 300: cut in
        // width, whole in height.
        QTest::newRow("orientation 6, narrower than the window upright") << photo(QSize(300, 900), 6);
        // Upright this is 300 x 200, which fits, so the whole turned picture is expected.
        QTest::newRow("orientation 8, smaller than the window") << photo(QSize(200, 300), 8);
    }

    // The corner the window shows is the top-left of the upright picture, at its own
    // size: the same as the whole file decoded, turned and cut.
    void showsTheUprightCornerOfAPhoto()
    {
        QFETCH(JpegFixture, fixture);
        const QString path = m_dir->filePath(QStringLiteral("kuva.jpg"));
        QVERIFY(testsupport::writeJpeg(path, fixture));

        const QImage picture = platform::loadPicture(path, kShown);

        // The bound is applied to the upright size, not to the stored one; for a quarter turn the
        // two give different results.
        QCOMPARE(picture.size(), testsupport::uprightSizeOf(fixture).boundedTo(kShown));
        QCOMPARE(picture.devicePixelRatio(), 1.0);
        // Compares with the colours the fixture was drawn from, so an error that the loader and
        // Qt's reader had in common would still show up here.
        QVERIFY2(shareAsUpright(picture, fixture.grayscale) > 0.97,
                 qPrintable(QString::number(shareAsUpright(picture, fixture.grayscale))));
        // The finer check of the two: a shift of one pixel or a wrongly blended chroma edge hardly
        // changes the cell middles but shows here. A difference of 1 is allowed, so the two
        // decoding paths may round differently.
        const int difference = largestDifference(picture, wholeDecodeCorner(path));
        QVERIFY2(difference <= 1,
                 qPrintable(QStringLiteral("differs by %1 from the whole picture").arg(difference)));
    }

    // A photo far larger than the window costs what its corner costs: only the rows that
    // show are decoded, and only what shows is kept.
    void aLargePhotoCostsWhatItsCornerCosts_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("orientation");
        // At four bytes a pixel, 8000 x 6000 takes 192,000,000 bytes when decoded whole, while the
        // 705 x 434 corner takes 1,223,880.
        QTest::newRow("48 MP") << QSize(8000, 6000) << 0;
        QTest::newRow("wider than the old side limit") << QSize(30000, 1200) << 0;
        // Orientation 8 is turned a quarter counter-clockwise for viewing, so the upright top-left
        // comes from the file's top-right: the last 434 columns of its first 705 rows.
        QTest::newRow("48 MP upright, orientation 8") << QSize(8000, 6000) << 8;
    }

    void aLargePhotoCostsWhatItsCornerCosts()
    {
        QFETCH(QSize, size);
        QFETCH(int, orientation);
        JpegFixture fixture;
        fixture.size = size;
        fixture.orientation = orientation;
        const QString path = m_dir->filePath(QStringLiteral("iso.jpg"));
        QVERIFY(testsupport::writeJpeg(path, fixture));
        // Far below the whole picture's pixels (192 MiB at 48 MP).
        constexpr long kBudgetKb = 48L * 1024;
        // Taken after the fixture is written, so memory still held from making it belongs to the
        // starting point and not to the load.
        const long residentBefore = testsupport::residentMemoryKb();
        // The system's peak value never falls by itself. Without starting it over, a peak reached
        // while the fixture was made would be charged to loadPicture().
        if (!testsupport::resetPeakMemory())
            QSKIP("The system does not let the peak memory be started over");
        QElapsedTimer clock;
        clock.start();

        QImage picture = platform::loadPicture(path, kShown);

        // Read before the checks, so the time they take does not count against the load.
        const qint64 took = clock.elapsed();
        QCOMPARE(picture.size(), kShown);
        QVERIFY(shareAsUpright(picture, false) > 0.97);
        // The budget is 48 x 1024 = 49,152 KiB above the starting point, enough for the corner and
        // working buffers but not for all the pixels of a 48 MP photo.
        QVERIFY2(testsupport::peakMemoryKb() - residentBefore < kBudgetKb,
                 qPrintable(
                     QStringLiteral("peak %1 KiB above").arg(testsupport::peakMemoryKb() - residentBefore)));
        QVERIFY2(took < kTimeBudgetMs, qPrintable(QString::number(took)));
    }

    // libjpeg holds the coefficients of a progressive picture whole, two bytes a sample:
    // the figures the README gives for where the limit lies.
    void heldMemoryOfAProgressivePhoto_data()
    {
        // In "sampling" each QSize holds one component's horizontal and vertical sampling factors,
        // luma first. "shown" tells whether the total stays within platform::kMaxHeldJpegBytes.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QList<QSize>>("sampling");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<bool>("shown");
        const QList<QSize> halfChroma{QSize(2, 2), QSize(1, 1), QSize(1, 1)};
        const QList<QSize> fullChroma{QSize(1, 1), QSize(1, 1), QSize(1, 1)};
        const QList<QSize> grey{QSize(1, 1)};
        // 750 x 500 luma blocks and twice 375 x 250 chroma blocks of 128 bytes.
        QTest::newRow("24 MP camera, 4:2:0") << QSize(6000, 4000) << halfChroma << qint64{72'000'000} << true;
        QTest::newRow("48 MP, 4:2:0") << QSize(8000, 6000) << halfChroma << qint64{144'000'000} << true;
        // The sides are 1156 x 867 blocks. With 2 x 2 sampling the luma rows are padded to an even
        // 868: 1156 x 868 luma blocks and twice 578 x 434 chroma blocks make 1,505,112, and times
        // 128 that is 192,654,336.
        QTest::newRow("64 MP, 4:2:0") << QSize(9248, 6936) << halfChroma << qint64{192'654'336} << true;
        QTest::newRow("108 MP, 4:2:0") << QSize(12000, 9000) << halfChroma << qint64{324'288'000} << false;
        QTest::newRow("24 MP, 4:4:4") << QSize(6000, 4000) << fullChroma << qint64{144'000'000} << true;
        // Without chroma reduction all three components are full size: 920 x 614 blocks, times 3,
        // times 128. This 36 MP picture therefore needs more than the 64 MP one at 4:2:0.
        QTest::newRow("36 MP, 4:4:4") << QSize(7360, 4912) << fullChroma << qint64{216'913'920} << false;
        QTest::newRow("96 MP grey") << QSize(12000, 8000) << grey << qint64{192'000'000} << true;
        // Sides of part blocks are padded to whole ones: 1 + 1 x 1 luma, chroma 1 block.
        QTest::newRow("1 x 1, 4:2:0") << QSize(1, 1) << halfChroma << qint64{4 + 1 + 1} * 128 << true;
    }

    void heldMemoryOfAProgressivePhoto()
    {
        QFETCH(QSize, size);
        QFETCH(QList<QSize>, sampling);
        QFETCH(qint64, bytes);
        QFETCH(bool, shown);

        QCOMPARE(platform::heldJpegBytes(size, sampling), bytes);
        // The rows fence the limit in from both sides: it has to be at least 192,654,336 and below
        // 216,913,920. A change of the constant beyond that range fails here.
        QCOMPARE(bytes <= platform::kMaxHeldJpegBytes, shown);
    }

    void refusesWhatIsNoLoadablePicture_data()
    {
        QTest::addColumn<QString>("kind");

        QTest::newRow("missing") << "missing";
        QTest::newRow("empty path") << "empty path";
        QTest::newRow("zero bytes") << "zero bytes";
        QTest::newRow("text named .jpg") << "text";
        QTest::newRow("JPEG cut inside its header") << "truncated";
        QTest::newRow("header claiming 60000 x 60000") << "huge";
        QTest::newRow("header claiming 60000 x 60000, upright by EXIF") << "huge turned";
        QTest::newRow("progressive header claiming 60000 x 60000") << "huge progressive";
        QTest::newRow("progressive, more than libjpeg may hold") << "progressive beyond";
        QTest::newRow("photo cut before the rows that show") << "cut early";
        QTest::newRow("PNG wider than the side limit") << "png too wide";
        QTest::newRow("wider than the side limit") << "too wide";
        QTest::newRow("folder named like the file") << "folder";
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("character device") << "device";
        QTest::newRow("unreadable") << "unreadable";
    }

    void refusesWhatIsNoLoadablePicture()
    {
        QFETCH(QString, kind);
        QString path = m_dir->filePath(QStringLiteral("kuva.jpg"));
        QByteArray validJpeg = jpegClaiming(QSize(16, 16));
        // An empty fixture would be refused for the wrong reason, and the rows that cut or reuse
        // it would prove nothing.
        QVERIFY(!validJpeg.isEmpty());

        // The "missing" row matches none of the branches, so nothing is created at the path. A new
        // row whose kind has no branch here would silently test a missing file too.
        if (kind == QLatin1String("empty path"))
            path.clear();
        else if (kind == QLatin1String("zero bytes"))
            QVERIFY(writeBytes(path, QByteArray()));
        else if (kind == QLatin1String("text"))
            QVERIFY(writeBytes(path, "Tämä ei ole kuva.\n"));
        else if (kind == QLatin1String("truncated"))
            QVERIFY(writeBytes(path, validJpeg.left(120)));
        else if (kind == QLatin1String("huge"))
            QVERIFY(writeBytes(path, jpegClaiming(QSize(60000, 60000))));
        else if (kind == QLatin1String("huge turned")) {
            // Builds a JPEG by hand with an EXIF segment in front, so the claimed size is met
            // together with a quarter turn.
            const QByteArray exif = testsupport::exifOrientation(6, false);
            // A JPEG segment's length counts its own two bytes but not the marker before it. It is
            // written high byte first: 32 bytes of EXIF would give 34, stored as 0 and 34.
            const int length = static_cast<int>(exif.size()) + 2;
            // mid(2) drops the second JPEG's own two-byte start marker, as the literal at the
            // front already supplies one.
            QVERIFY(writeBytes(path, QByteArray("\xFF\xD8\xFF\xE1", 4) + char(length >> 8) +
                                         char(length & 0xFF) + exif +
                                         jpegClaiming(QSize(60000, 60000)).mid(2)));
        } else if (kind == QLatin1String("huge progressive")) {
            QVERIFY(writeBytes(path, progressiveClaiming(QSize(60000, 60000))));
        } else if (kind == QLatin1String("progressive beyond")) {
            // 70 MP at 4:2:0, past the limit, with the data of a small picture.
            QVERIFY(writeBytes(path, progressiveClaiming(QSize(10000, 7000))));
        } else if (kind == QLatin1String("cut early")) {
            JpegFixture photo;
            photo.size = QSize(2000, 1500);
            const QByteArray whole = testsupport::jpegBytes(photo);
            // The window needs the first 434 of 1500 rows, about 29 % of the height. A tenth of
            // the file ends well before that, so part of the corner has no data.
            QVERIFY(writeBytes(path, whole.left(whole.size() / 10)));
        } else if (kind == QLatin1String("png too wide")) {
            // One pixel past the limit and a single row high: only the side length can be the
            // reason for refusal, not the amount of memory.
            QVERIFY(testsupport::writePicture(
                path, QImage(platform::kMaxPictureSide + 1, 1, QImage::Format_RGB32), "PNG"));
        } else if (kind == QLatin1String("too wide"))
            QVERIFY(writeBytes(path, jpegClaiming(QSize(platform::kMaxPictureSide + 1, 16))));
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(path));
        else if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == QLatin1String("device"))
            path = QStringLiteral("/dev/zero");
        else if (kind == QLatin1String("unreadable")) {
            QVERIFY(writeBytes(path, validJpeg));
            QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
            // Permission bits do not stop root, so the file is tried first; if it opens, the row
            // cannot test anything and is skipped. The file is closed again when the if statement
            // ends.
            if (QFile file(path); file.open(QIODevice::ReadOnly))
                QSKIP("This user reads files without read permission (root)");
        }

        // A process's peak only rises, so the difference below is the growth beyond the highest
        // use before the load.
        const long memoryBefore = testsupport::peakMemoryKb();
        QElapsedTimer clock;
        clock.start();

        // A plain read-only open of a FIFO waits for a writer, and /dev/zero never reaches an end.
        // Both have to be turned away by their kind, before any attempt to read them through.
        const QImage picture = platform::loadPicture(path, kShown);

        QVERIFY(picture.isNull());
        QVERIFY2(clock.elapsed() < kTimeBudgetMs, qPrintable(QString::number(clock.elapsed())));
        QVERIFY2(testsupport::peakMemoryKb() - memoryBefore < testsupport::kRefusalMemoryBudgetKb,
                 qPrintable(QString::number(testsupport::peakMemoryKb() - memoryBefore)));
    }

    // The loader's own check stands even when Qt's allocation guard is off.
    void refusesAbsurdDimensionsWithQtsGuardLifted()
    {
        const QString path = m_dir->filePath(QStringLiteral("valhe.jpg"));
        QVERIFY(writeBytes(path, jpegClaiming(QSize(60000, 60000))));
        // The limit is one setting for the whole process, and 0 switches it off. Decoded at four
        // bytes a pixel, 60000 x 60000 would take 14.4 GB.
        const int qtLimit = QImageReader::allocationLimit();
        QImageReader::setAllocationLimit(0);
        const long memoryBefore = testsupport::peakMemoryKb();

        const QImage picture = platform::loadPicture(path, kShown);

        // Restored before the checks: a failing QVERIFY returns from the function and would leave
        // the guard off for the tests that follow.
        QImageReader::setAllocationLimit(qtLimit);
        QVERIFY(picture.isNull());
        QVERIFY(testsupport::peakMemoryKb() - memoryBefore < testsupport::kRefusalMemoryBudgetKb);
    }

    // Reading a picture logs nothing: not the readers' complaints, nor the colour
    // profile's (a JPEG's damaged profile is parsed as it is read).
    void silencedReadersLogNothing()
    {
        // Static because the message handler is a plain function pointer: its lambda cannot
        // capture a local variable, but it can reach a static one.
        static QStringList logged;
        logged.clear();
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext &context, const QString &message) {
                // The category goes in front so that a failure tells which part of Qt spoke.
                logged << QString::fromLatin1(context.category) + QStringLiteral(": ") + message;
            });
        platform::silencePictureReaders();
        // 200 letters are no ICC profile, so parsing has to fail, which is the case that would
        // give rise to a message.
        const QColorSpace profile = QColorSpace::fromIccProfile(QByteArray(200, 'x'));
        QImageReader reader(m_dir->filePath(QStringLiteral("ei-ole.jpg")), "jpeg");
        (void)reader.read();
        // Handler and filter rules are both process-wide, so they are put back before the checks
        // can leave the function.
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
        // Confirms that the damaged profile was really rejected; had it been accepted, the silence
        // would show nothing.
        QVERIFY(!profile.isValid());
        QVERIFY2(logged.isEmpty(), qPrintable(logged.join(QLatin1Char('\n'))));
    }

    // A photo whose data ends below the rows that show is shown: what shows is all there.
    void showsAPhotoCutBelowWhatShows()
    {
        JpegFixture photo;
        photo.size = QSize(2000, 1500);
        const QByteArray whole = testsupport::jpegBytes(photo);
        const QString path = m_dir->filePath(QStringLiteral("kesken.jpg"));
        // Six tenths of the data reach roughly row 900 of 1500, well below the last row shown,
        // 433. This is the counterpart of the "cut early" row, which keeps only a tenth.
        QVERIFY(writeBytes(path, whole.left(whole.size() * 6 / 10)));

        const QImage picture = platform::loadPicture(path, kShown);

        QCOMPARE(picture.size(), kShown);
        QVERIFY(shareAsUpright(picture, false) > 0.97);
    }

private:
    // A small progressive JPEG whose frame header claims the given dimensions.
    static QByteArray progressiveClaiming(const QSize &claimed)
    {
        // The data is that of a 16 x 16 picture and only the claimed size is changed, so a huge
        // claim costs the test almost nothing to make.
        JpegFixture small;
        small.size = QSize(16, 16);
        small.progressive = true;
        return testsupport::claimingSize(testsupport::jpegBytes(small), claimed);
    }

    // Holds a folder only between init() and cleanup().
    std::unique_ptr<QTemporaryDir> m_dir;
};

// The class with Q_OBJECT sits in a .cpp file, so the code moc generates for it is included below,
// after the class is complete.
QTEST_MAIN(PictureLoaderTest)
#include "tst_pictureloader.moc"

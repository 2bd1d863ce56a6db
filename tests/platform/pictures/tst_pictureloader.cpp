#include "platform/pictures/PictureLoader.h"
#include "support/PictureFixtures.h"

#include <QColorSpace>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using testsupport::jpegClaiming;
using testsupport::writeBytes;

namespace {
constexpr qint64 kTimeBudgetMs = 5000;
} // namespace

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
    void cleanup() { m_dir.reset(); }

    void loadsAPictureAtItsOwnSize_data()
    {
        QTest::addColumn<QString>("relativePath");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QByteArray>("format");

        QTest::newRow("small JPEG") << "pieni.jpg" << QSize(48, 32) << QByteArray("JPG");
        QTest::newRow("larger than the window") << "iso.jpg" << QSize(1024, 640) << QByteArray("JPG");
        QTest::newRow("blanks and non-ASCII in the path")
            << "Kesän kuvat/sininen taivas ä.jpg" << QSize(64, 48) << QByteArray("JPG");
        // Named like a high-density picture, still shown at its own size.
        QTest::newRow("@2x in the name") << "tausta@2x.jpg" << QSize(64, 48) << QByteArray("JPG");
        QTest::newRow("PNG content behind a .jpg name")
            << "oikeasti.jpg" << QSize(40, 24) << QByteArray("PNG");
    }

    void loadsAPictureAtItsOwnSize()
    {
        QFETCH(QString, relativePath);
        QFETCH(QSize, size);
        QFETCH(QByteArray, format);
        const QString path = m_dir->filePath(relativePath);
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        const QColor colour(30, 140, 60);
        QVERIFY(testsupport::writePicture(path, testsupport::bandedPicture(size, colour, colour, 0),
                                          format.constData()));

        const QImage picture = platform::loadPicture(path);

        QCOMPARE(picture.size(), size);
        QCOMPARE(picture.devicePixelRatio(), 1.0);
        QVERIFY(testsupport::nearColor(picture.pixelColor(size.width() / 2, size.height() / 2), colour));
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
        QVERIFY(!validJpeg.isEmpty());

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
        else if (kind == QLatin1String("too wide"))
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
            if (QFile file(path); file.open(QIODevice::ReadOnly))
                QSKIP("This user reads files without read permission (root)");
        }

        const long memoryBefore = testsupport::peakMemoryKb();
        QElapsedTimer clock;
        clock.start();

        const QImage picture = platform::loadPicture(path);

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
        const int qtLimit = QImageReader::allocationLimit();
        QImageReader::setAllocationLimit(0);
        const long memoryBefore = testsupport::peakMemoryKb();

        const QImage picture = platform::loadPicture(path);

        QImageReader::setAllocationLimit(qtLimit);
        QVERIFY(picture.isNull());
        QVERIFY(testsupport::peakMemoryKb() - memoryBefore < testsupport::kRefusalMemoryBudgetKb);
    }

    // Reading a picture logs nothing: not the readers' complaints, nor the colour
    // profile's (a JPEG's damaged profile is parsed as it is read).
    void silencedReadersLogNothing()
    {
        static QStringList logged;
        logged.clear();
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext &context, const QString &message) {
                logged << QString::fromLatin1(context.category) + QStringLiteral(": ") + message;
            });
        platform::silencePictureReaders();
        const QColorSpace profile = QColorSpace::fromIccProfile(QByteArray(200, 'x'));
        QImageReader reader(m_dir->filePath(QStringLiteral("ei-ole.jpg")), "jpeg");
        (void)reader.read();
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
        QVERIFY(!profile.isValid());
        QVERIFY2(logged.isEmpty(), qPrintable(logged.join(QLatin1Char('\n'))));
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_MAIN(PictureLoaderTest)
#include "tst_pictureloader.moc"

/*
 * Checks the pictures built into the program: their sizes, pixels and transparency, the null
 * result for an unknown name, and that reading the bitmaps brings in no Qt image plugin. The
 * plugin check looks at the libraries mapped into the process, which tend to stay there once
 * loaded. It therefore depends on running before the tests that read a JPEG or a GIF, and Qt Test
 * runs the slots in the order they are declared.
 */
#include "platform/BuiltInPicture.h"

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTest>

namespace {

// The image plugins mapped into this process so far.
QStringList loadedImagePlugins()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    // A list with one entry, not an empty one, so that an unreadable map fails the test instead of
    // passing as "no plugins".
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("unreadable /proc/self/maps")};
    QStringList plugins;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const int at = line.indexOf("/imageformats/");
        // A library is mapped in several pieces, each with its own line, so a path is added only
        // the first time.
        if (at >= 0 && !plugins.contains(QString::fromLatin1(line.mid(at))))
            plugins << QString::fromLatin1(line.mid(at));
    }
    return plugins;
}

} // namespace

class BuiltInPictureTest : public QObject
{
    Q_OBJECT

private slots:
    // First, while no picture has been read in this process.
    void readingTheBitmapsLoadsNoImagePlugin()
    {
        // Confirms the starting point: a plugin loaded earlier would make the check after the
        // reads meaningless.
        QVERIFY(loadedImagePlugins().isEmpty());
        QVERIFY(!platform::builtInPicture(QStringLiteral("post.bmp")).isNull());
        QVERIFY(!platform::builtInPicture(QStringLiteral("beam.bmp")).isNull());
        // Compared with an empty list rather than tested for emptiness, so that a failure reports
        // more than a bare false.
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
        QCOMPARE(picture, byName);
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

/*
 * Checks GetShortPathNameA(), which gives an existing path a form without blanks or non-ASCII
 * letters, and resolveShortPath(), which leads from that form back to the real file.
 * initTestCase() fills one temporary folder with names chosen so that aliases collide, and the
 * rows rely on exactly that set: another name with the same stem could change the ~1 or ~2 they
 * expect. The remaining tests cover failures, buffer sizes, relative paths and the rule that
 * making a short form leaves the disk as it was.
 */
#include "platform/system/ShortPath.h"
#include "support/FileFixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

namespace {

QByteArray local(const QString &path)
{
    return QFile::encodeName(path);
}

// The short form, or the needed size as a negative number when the buffer is too small.
QByteArray shortForm(const QByteArray &path)
{
    // Larger than any path this is used on here. A result of 0, the mark of failure, gives an
    // empty array without reading the buffer.
    char buffer[4096];
    const std::uint32_t length = platform::GetShortPathNameA(path.constData(), buffer, sizeof buffer);
    return QByteArray(buffer, length);
}

} // namespace

class ShortPathTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // The path of m_dir in the bytes of the file system, without a closing slash. Set once in
    // initTestCase().
    QByteArray m_root;

    // Creates an empty file and the folders above it. A failing QVERIFY returns only from this
    // helper; the caller goes on, with the test already marked as failed.
    void makeFile(const QString &relative)
    {
        const QString path = m_dir.filePath(relative);
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_root = local(m_dir.path());
        // The expected values put m_root in front unchanged, so the temporary folder must not need
        // an alias itself.
        QVERIFY(!m_root.contains(' '));
        makeFile(QStringLiteral("plain/tune.mid"));
        makeFile(QStringLiteral("My Music/Old Songs/tune 1.mid"));
        makeFile(QStringLiteral("My Music/Old Songs/tune 2.mid"));
        // Shares the stem MYMUSI with "My Music", so the two folders need different numbers.
        makeFile(QStringLiteral("My Musicals/x.mid"));
        makeFile(QStringLiteral("Äänet/ääni.mid"));
        // A real file under the very name that "my song.mid" would otherwise get.
        makeFile(QStringLiteral("taken/MYSONG~1.MID"));
        makeFile(QStringLiteral("taken/my song.mid"));
        makeFile(QStringLiteral("taken/ööö"));
    }

    void writesTheShortForm_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");

        QTest::newRow("no blanks: unchanged") << "plain/tune.mid"
                                              << "plain/tune.mid";
        // Blanks are dropped, letters become capitals and the stem is cut to six characters before
        // the number: "Old Songs" gives OLDSON~1 and "tune 1.mid" gives TUNE1~1.MID.
        QTest::newRow("a folder with blanks") << "My Music/Old Songs/tune 1.mid"
                                              << "MYMUSI~1/OLDSON~1/TUNE1~1.MID";
        QTest::newRow("another file of the folder") << "My Music/Old Songs/tune 2.mid"
                                                    << "MYMUSI~1/OLDSON~1/TUNE2~1.MID";
        // Only the part that needs an alias gets one: x.mid keeps its small letters.
        QTest::newRow("same alias stem in one folder") << "My Musicals/x.mid"
                                                       << "MYMUSI~2/x.mid";
        // The letters outside ASCII are left out, so "Äänet" keeps "net" and becomes NET~1, and
        // "ääni" keeps "ni".
        QTest::newRow("non-ASCII letters") << "Äänet/ääni.mid"
                                           << "NET~1/NI~1.MID";
        QTest::newRow("alias that is a real name is skipped") << "taken/my song.mid"
                                                              << "taken/MYSONG~2.MID";
        // Kept as it is and resolved to itself, not to "my song.mid" beside it.
        QTest::newRow("a real name that looks like an alias") << "taken/MYSONG~1.MID"
                                                              << "taken/MYSONG~1.MID";
        // With every letter left out, an underscore serves as the stem; there is no extension, so
        // no dot follows.
        QTest::newRow("no ASCII letter at all") << "taken/ööö"
                                                << "taken/_~1";
        QTest::newRow("a folder") << "My Music"
                                  << "MYMUSI~1";
    }

    void writesTheShortForm()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        const QByteArray longPath = m_root + '/' + local(path);
        const QByteArray result = shortForm(longPath);
        QCOMPARE(result, m_root + '/' + local(expected));
        QVERIFY(!result.contains(' '));
        // Shuts out control characters, the blank and DEL. A byte of a non-ASCII letter fails too:
        // it is negative where char is signed and above 0x7f where it is not.
        QVERIFY(std::all_of(result.begin(), result.end(), [](char c) { return c > 0x20 && c < 0x7f; }));
        // The sequencer finds the same file through it.
        QCOMPARE(platform::resolveShortPath(result.toStdString()), longPath.toStdString());
        // A short form is its own short form, so a replay addresses the same device.
        QCOMPARE(shortForm(result), result);
    }

    void failsForNothing_data()
    {
        QTest::addColumn<QByteArray>("path");

        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("missing file") << QByteArray("/no/such/file.mid");
        QTest::newRow("missing alias") << QByteArray("/tmp/NOSUCH~9.MID");
        // Nothing can lie below a plain file, so this fails whether or not /etc/hostname exists.
        QTest::newRow("below a file") << QByteArray("/etc/hostname/x");
        QTest::newRow("very long") << QByteArray("/") + QByteArray(5000, 'a');
        // The last part is 302 bytes long, above the 255 that common Linux file systems allow, and
        // its blank asks for an alias.
        QTest::newRow("long component") << QByteArray("/tmp/") + QByteArray(300, 'b') + " c";
    }

    void failsForNothing()
    {
        QFETCH(QByteArray, path);
        // The text must survive the call, which shows that a failure writes nothing.
        char buffer[8] = "unset";
        QCOMPARE(platform::GetShortPathNameA(path.constData(), buffer, sizeof buffer), 0u);
        QCOMPARE(QByteArray(buffer), QByteArray("unset"));
        QCOMPARE(platform::resolveShortPath(path.toStdString()), std::string());
    }

    // Cannot be a row of failsForNothing(): constData() of a null QByteArray points to an empty
    // string, not to null.
    void nullPathFails()
    {
        char buffer[8] = "unset";
        QCOMPARE(platform::GetShortPathNameA(nullptr, buffer, sizeof buffer), 0u);
    }

    void tooSmallBufferGetsTheNeededSizeAndNothingWritten_data()
    {
        // Bytes of buffer beyond the text; 1 is just enough for the NUL.
        QTest::addColumn<int>("spare");
        QTest::addColumn<bool>("fits");

        QTest::newRow("room for the NUL") << 1 << true;
        QTest::newRow("more room") << 10 << true;
        QTest::newRow("no room for the NUL") << 0 << false;
        QTest::newRow("one short of the text") << -1 << false;
        QTest::newRow("no buffer at all") << -1000 << false;
    }

    void tooSmallBufferGetsTheNeededSizeAndNothingWritten()
    {
        QFETCH(int, spare);
        QFETCH(bool, fits);
        const QByteArray path = m_root + "/My Music/Old Songs/tune 1.mid";
        const QByteArray expected = m_root + "/MYMUSI~1/OLDSON~1/TUNE1~1.MID";
        // Without the lower bound of 0, the row with -1000 would wrap round to a huge length. It
        // gives 0 instead, and a null buffer goes with it below.
        const auto length = std::uint32_t(std::max<qsizetype>(0, expected.size() + spare));
        // Really 16 bytes longer than the text, whatever length is passed on, so a write beyond
        // that length changes a '#' that the check for the too small cases sees.
        QByteArray buffer(expected.size() + 16, '#');
        const std::uint32_t result =
            platform::GetShortPathNameA(path.constData(), length ? buffer.data() : nullptr, length);
        if (fits) {
            // Success counts the text without its NUL, the answer below counts it in. For a text
            // of n characters the caller sees n or n + 1, and a result not below its own length
            // means that the buffer was too small.
            QCOMPARE(result, std::uint32_t(expected.size()));
            QCOMPARE(QByteArray(buffer.constData()), expected);
        } else {
            QCOMPARE(result, std::uint32_t(expected.size() + 1));
            QCOMPARE(buffer, QByteArray(expected.size() + 16, '#'));
        }
    }

    // The caller's way with a short form longer than its first buffer: the size asked for
    // by the first call is enough for the second.
    void aLongShortFormTakesTwoCalls()
    {
        // Two names of 150 characters stay below the usual limit for one name, yet make the path
        // far longer than 67. With no blank in it, the short form equals the path.
        const QString name =
            QString(150, QLatin1Char('k')) + QLatin1Char('/') + QString(150, QLatin1Char('t'));
        makeFile(name);
        const QByteArray path = m_root + '/' + local(name);
        QByteArray first(67, '#');
        const std::uint32_t needed = platform::GetShortPathNameA(path.constData(), first.data(), 67);
        QCOMPARE(needed, std::uint32_t(path.size() + 1));
        QCOMPARE(first, QByteArray(67, '#'));
        QByteArray second(qsizetype(needed), '#');
        QCOMPARE(platform::GetShortPathNameA(path.constData(), second.data(), needed), needed - 1);
        QCOMPARE(second, path + '\0');
    }

    void relativePathsStayRelative()
    {
        // The current folder belongs to the whole process. Both calls run while it is changed, as
        // a relative path has its meaning only there, and it is put back before the comparisons,
        // which may return early.
        const QString saved = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_dir.path()));
        const QByteArray result = shortForm("My Music/Old Songs/tune 1.mid");
        const std::string resolved = platform::resolveShortPath(result.toStdString());
        QVERIFY(QDir::setCurrent(saved));
        QCOMPARE(result, QByteArray("MYMUSI~1/OLDSON~1/TUNE1~1.MID"));
        QCOMPARE(resolved, std::string("My Music/Old Songs/tune 1.mid"));
    }

    void writesNothingToDisk()
    {
        // The three paths take an alias for blanks, for non-ASCII letters and for a taken name.
        // The same listing afterwards shows that no link, copy or renamed file was made for them.
        const QStringList before = testsupport::entriesBelow(m_dir.path());
        for (const char *path : {"/My Music/Old Songs/tune 2.mid", "/Äänet/ääni.mid", "/taken/my song.mid"})
            QVERIFY(!shortForm(m_root + path).isEmpty());
        QCOMPARE(testsupport::entriesBelow(m_dir.path()), before);
    }
};

QTEST_APPLESS_MAIN(ShortPathTest)
#include "tst_shortpath.moc"

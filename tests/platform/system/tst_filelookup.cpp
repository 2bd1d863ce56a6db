/*
 * Creates one kind of file system node per row in a fresh temporary folder and asks
 * platform::findFile for a path in it. A hit returns the bare file name without its folders, and
 * everything else returns an empty string. The rows cover what a path can lead to, such as links,
 * folders and FIFOs, and spellings that must not match.
 */
#include "platform/system/FileLookup.h"
#include "support/FileFixture.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

using testsupport::Node;

class FileLookupTest : public QObject
{
    Q_OBJECT

private slots:
    void findsPlainFilesOnly_data()
    {
        QTest::addColumn<Node>("node");
        QTest::addColumn<QString>("created");
        QTest::addColumn<QString>("looked");
        QTest::addColumn<QString>("found");

        QTest::newRow("file") << Node::File << "done.wav"
                              << "done.wav"
                              << "done.wav";
        QTest::newRow("file in a subfolder") << Node::File << "voice/ok.wav"
                                             << "voice/ok.wav"
                                             << "ok.wav";
        QTest::newRow("blanks and non-ASCII letters") << Node::File << "ääni kansio/hyvä ääni.wav"
                                                      << "ääni kansio/hyvä ääni.wav"
                                                      << "hyvä ääni.wav";
        // A link is followed to decide whether it counts as a file, but the name returned is the
        // link's own.
        QTest::newRow("link to a file") << Node::LinkToFile << "end.wav"
                                        << "end.wav"
                                        << "end.wav";
        QTest::newRow("nothing there") << Node::Nothing << "done.wav"
                                       << "done.wav"
                                       << "";
        // With no name to create, the slot skips makeNode, so even the parent folder "voice" does
        // not exist.
        QTest::newRow("missing folder") << Node::Nothing << ""
                                        << "voice/done.wav"
                                        << "";
        // A leading dot hides the file from the lookup even when it is asked for by its exact
        // name.
        QTest::newRow("hidden file") << Node::File << ".done.wav"
                                     << ".done.wav"
                                     << "";
        QTest::newRow("folder") << Node::Folder << "done.wav"
                                << "done.wav"
                                << "";
        QTest::newRow("FIFO") << Node::Fifo << "done.wav"
                              << "done.wav"
                              << "";
        QTest::newRow("link to a folder") << Node::LinkToFolder << "done.wav"
                                          << "done.wav"
                                          << "";
        QTest::newRow("dangling link") << Node::DanglingLink << "done.wav"
                                       << "done.wav"
                                       << "";
        QTest::newRow("link to a device") << Node::LinkToDevice << "done.wav"
                                          << "done.wav"
                                          << "";
        // The file exists, but the trailing slash asks for a folder, so the name without the slash
        // must not be returned.
        QTest::newRow("file asked for as a folder") << Node::File << "done.wav"
                                                    << "done.wav/"
                                                    << "";
        // System calls end a path at the first NUL, so this one would reach them as "done", which
        // exists here. The lookup has to refuse the whole text and not find the shorter name.
        QTest::newRow("NUL inside the path")
            << Node::File << "done" << QStringLiteral("done") + QChar(u'\0') + QStringLiteral(".wav") << "";
    }

    void findsPlainFilesOnly()
    {
        QFETCH(Node, node);
        QFETCH(QString, created);
        QFETCH(QString, looked);
        QFETCH(QString, found);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        if (!created.isEmpty())
            QVERIFY(testsupport::makeNode(dir.filePath(created), node, "RIFF"));

        QElapsedTimer timer;
        timer.start();
        // The path is joined as plain text, so a trailing slash or NUL from the row reaches
        // findFile unchanged.
        QCOMPARE(platform::findFile(dir.path() + QLatin1Char('/') + looked), found);
        // Opening a FIFO to read it could wait for a writer, so a slow answer is a sign that more
        // than metadata was used.
        QVERIFY2(timer.elapsed() < 1000, "the lookup must only read metadata");
    }

    // An empty path must not be resolved to the current folder or any other default.
    void emptyPathFindsNothing() { QCOMPARE(platform::findFile(QString()), QString()); }
};

QTEST_GUILESS_MAIN(FileLookupTest)
#include "tst_filelookup.moc"

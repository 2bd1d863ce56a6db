/*
 * Checks the steps that settle which Qt platform plugin the program starts with.
 * currentDisplaySession() notes whether the command line already names a platform,
 * chooseDisplayPlatform() turns a session description into a plugin name or an empty string, and
 * PlatformArguments adds that name to the command line. An empty string means that nothing is
 * added and the arguments stay as they were. The tests feed each step by hand, so the steps are
 * checked apart from each other.
 */
#include "platform/program/DisplayPlatform.h"

#include <QTest>

#include <cstring>

class DisplayPlatformTest : public QObject
{
    Q_OBJECT

private slots:
    void choice_data()
    {
        // The first four columns are text and may be empty, which stands for a value that is not
        // set. "expected" is the plugin name, or empty when the choice is left alone.
        QTest::addColumn<QString>("qtPlatform");
        QTest::addColumn<QString>("waylandDisplay");
        QTest::addColumn<QString>("sessionType");
        QTest::addColumn<QString>("x11Display");
        QTest::addColumn<bool>("platformArgument");
        QTest::addColumn<QString>("expected");

        // Without any sign of Wayland there is nothing to override, so the answer is empty even
        // though an X11 display is there.
        QTest::newRow("X11 desktop") << ""
                                     << ""
                                     << "x11"
                                     << ":0" << false << "";
        // Wayland and an X11 display together are the one combination that leads to "xcb", as long
        // as the user has chosen nothing.
        QTest::newRow("Wayland desktop with XWayland") << ""
                                                       << "wayland-0"
                                                       << "wayland"
                                                       << ":0" << false << "xcb";
        // Together with the next row this shows that either sign of Wayland is enough alone: the
        // socket name or the session type.
        QTest::newRow("Wayland socket, no session type") << ""
                                                         << "wayland-0"
                                                         << ""
                                                         << ":1" << false << "xcb";
        QTest::newRow("Wayland session type, no socket name") << ""
                                                              << ""
                                                              << "wayland"
                                                              << ":0" << false << "xcb";
        // With no X11 display the xcb plugin would have nothing to connect to, so it must not be
        // picked.
        QTest::newRow("Wayland without XWayland") << ""
                                                  << "wayland-0"
                                                  << "wayland"
                                                  << "" << false << "";
        // Same session as the XWayland row apart from qtPlatform. Anything the user put there
        // wins, whether or not it names a Wayland platform.
        QTest::newRow("user chose wayland") << "wayland"
                                            << "wayland-0"
                                            << "wayland"
                                            << ":0" << false << "";
        QTest::newRow("user chose offscreen") << "offscreen"
                                              << "wayland-0"
                                              << "wayland"
                                              << ":0" << false << "";
        // A platform given on the command line counts like one given through qtPlatform: the
        // program adds none of its own.
        QTest::newRow("user gave -platform") << ""
                                             << "wayland-0"
                                             << "wayland"
                                             << ":0" << true << "";
        QTest::newRow("no display at all") << ""
                                           << ""
                                           << "tty"
                                           << "" << false << "";
    }

    void choice()
    {
        QFETCH(QString, qtPlatform);
        QFETCH(QString, waylandDisplay);
        QFETCH(QString, sessionType);
        QFETCH(QString, x11Display);
        QFETCH(bool, platformArgument);
        QFETCH(QString, expected);

        platform::DisplaySession session;
        session.qtPlatform = qtPlatform.toStdString();
        session.waylandDisplay = waylandDisplay.toStdString();
        session.sessionType = sessionType.toStdString();
        session.x11Display = x11Display.toStdString();
        session.platformArgument = platformArgument;
        // Converted back to QString so that a failing comparison prints both texts.
        QCOMPARE(QString::fromStdString(platform::chooseDisplayPlatform(session)), expected);
    }

    void platformArgumentIsNoticed_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("noticed");

        QTest::newRow("none") << QStringList{"zorvanti"} << false;
        QTest::newRow("-platform") << QStringList{"zorvanti", "-platform", "wayland"} << true;
        QTest::newRow("--platform") << QStringList{"zorvanti", "--platform", "offscreen"} << true;
        // Without a leading dash the word is an ordinary argument, such as a file to open.
        QTest::newRow("a file named like it") << QStringList{"zorvanti", "platform"} << false;
        // The first entry is the program's name and not an option, so it must be passed over even
        // when it looks like one.
        QTest::newRow("the program's own name") << QStringList{"-platform"} << false;
    }

    void platformArgumentIsNoticed()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, noticed);

        // Owns the text that argv points into, so it has to live as long as argv is used.
        std::vector<QByteArray> bytes;
        std::vector<char *> argv;
        for (const QString &a : arguments) {
            bytes.push_back(a.toUtf8());
        }
        // A second pass, so the pointers are taken only when the list is complete and its elements
        // no longer move. data() gives writable memory, as the char ** of main() requires.
        for (QByteArray &b : bytes) {
            argv.push_back(b.data());
        }
        // Ends the array the way main() receives it. The null is not counted: "zorvanti -platform
        // wayland" gives a count of 3 and an array of 4.
        argv.push_back(nullptr);
        // The remaining fields of the session are not compared, so the result does not hang on the
        // desktop the test runs under.
        const auto session = platform::currentDisplaySession(static_cast<int>(bytes.size()), argv.data());
        QCOMPARE(session.platformArgument, noticed);
    }

    void chosenPlatformIsAddedToTheCommandLine()
    {
        // Arrays and not string literals, because argv holds pointers to writable characters.
        char program[] = "zorvanti";
        char file[] = "/tmp/a b.mid";
        char *argv[] = {program, file, nullptr};

        // Two arguments plus "-platform" and "xcb" make four, with the closing null at index 4.
        // The blank in the file name must not split it into two arguments.
        platform::PlatformArguments chosen(2, argv, "xcb");
        QCOMPARE(chosen.argc(), 4);
        QCOMPARE(std::strcmp(chosen.argv()[0], "zorvanti"), 0);
        QCOMPARE(std::strcmp(chosen.argv()[1], "/tmp/a b.mid"), 0);
        QCOMPARE(std::strcmp(chosen.argv()[2], "-platform"), 0);
        QCOMPARE(std::strcmp(chosen.argv()[3], "xcb"), 0);
        QVERIFY(chosen.argv()[4] == nullptr);

        // With no platform chosen the count stays 2 and the null directly follows the file.
        platform::PlatformArguments unchanged(2, argv, "");
        QCOMPARE(unchanged.argc(), 2);
        QCOMPARE(std::strcmp(unchanged.argv()[1], "/tmp/a b.mid"), 0);
        QVERIFY(unchanged.argv()[2] == nullptr);
    }
};

// Runs with a QCoreApplication only, so no display is needed to test how one is chosen.
QTEST_GUILESS_MAIN(DisplayPlatformTest)
#include "tst_displayplatform.moc"

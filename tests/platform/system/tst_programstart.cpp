/*
 * Checks that command lines and addresses reach a program as literal arguments with no shell in
 * between, and that paths survive quoting. Some slots install a hook that records the request in
 * place of a real start. Others put a recording script named xdg-open at the front of PATH and
 * look at what it was given. The hooks are global to the process, so they are removed after every
 * run of a slot.
 */
#include "platform/system/FileLookup.h"
#include "platform/system/ProgramStart.h"
#include "platform/system/ShellExecute.h"
#include "support/ArgumentRecorder.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

using namespace platform;

class ProgramStartTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each row, also after a failed one. The hooks capture local
    // variables by reference, and one left installed would refer to variables that are gone.
    void cleanup()
    {
        setProgramStartHook({});
        setShellExecuteHook({});
    }

    void commandLineIsSplitIntoProgramAndLiteralArguments_data()
    {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");

        QTest::newRow("bare path") << QStringLiteral("/usr/bin/hardinfo")
                                   << QStringLiteral("/usr/bin/hardinfo") << QStringList();
        // Double quotes group the words of a path and are removed, so the blank stays inside the
        // program name.
        QTest::newRow("quoted path with a blank")
            << QStringLiteral("\"/opt/my tools/info\" --report") << QStringLiteral("/opt/my tools/info")
            << QStringList{QStringLiteral("--report")};
        // A shell would end the command at the semicolon and run touch; here both are ordinary
        // arguments of "info".
        QTest::newRow("command separator")
            << QStringLiteral("info ; touch /tmp/x") << QStringLiteral("info")
            << QStringList{QStringLiteral(";"), QStringLiteral("touch"), QStringLiteral("/tmp/x")};
        QTest::newRow("substitution and pipe")
            << QStringLiteral("info $(id) `id` | cat") << QStringLiteral("info")
            << QStringList{QStringLiteral("$(id)"), QStringLiteral("`id`"), QStringLiteral("|"),
                           QStringLiteral("cat")};
        // Only double quotes group: the single quotes stay in the text and the blank still splits,
        // giving 'a and b' as two arguments.
        QTest::newRow("single quotes do not group")
            << QStringLiteral("info 'a b'") << QStringLiteral("info")
            << QStringList{QStringLiteral("'a"), QStringLiteral("b'")};
    }

    void commandLineIsSplitIntoProgramAndLiteralArguments()
    {
        QFETCH(QString, commandLine);
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);

        QStringList started;
        // Records the program and its arguments in one list, program first, so that a single
        // comparison covers both. Nothing is started, and the true returned here stands for a
        // successful start.
        setProgramStartHook([&](const QString &p, const QStringList &a) {
            started = QStringList{p} + a;
            return true;
        });
        QVERIFY(startProgram(commandLine));
        QCOMPARE(started, QStringList{program} + arguments);
    }

    void startFails_data()
    {
        QTest::addColumn<QString>("commandLine");

        QTest::newRow("empty") << QString();
        QTest::newRow("blanks") << QStringLiteral("   ");
        QTest::newRow("hexadecimal number") << QStringLiteral("&h12345678");
        QTest::newRow("no such file") << QStringLiteral("/nonexistent/zorvanti/MSINFO32.EXE");
    }

    void startFails()
    {
        QFETCH(QString, commandLine);
        // No hook is installed in this slot, so the false comes from the real start and not from a
        // recorder.
        QVERIFY(!startProgram(commandLine));
    }

    void quotedPathSplitsBackToItself_data()
    {
        QTest::addColumn<QString>("path");

        QTest::newRow("plain") << QStringLiteral("/usr/bin/hardinfo");
        QTest::newRow("blank") << QStringLiteral("/opt/my tools/info");
        QTest::newRow("tab") << QStringLiteral("/opt/a\tb/info");
        // QProcess::splitCommand reads three double quotes in a row as one literal quote, so a
        // quote within the path needs more than a pair of quotes around it.
        QTest::newRow("double quote") << QStringLiteral("/opt/a\"b/info");
    }

    void quotedPathSplitsBackToItself()
    {
        QFETCH(QString, path);
        // Quoting must be the exact inverse of splitting: the result is one element equal to the
        // path, without a stray argument or a quote left over.
        QCOMPARE(QProcess::splitCommand(quoteProgramPath(path)), QStringList{path});
    }

    void shellOpenHandsTheAddressToTheDesktop()
    {
        QWidget owner;
        QWidget *requestOwner = nullptr;
        QStringList request;
        setShellExecuteHook([&](QWidget *w, const QString &verb, const QString &file,
                                const QString &parameters, const QString &directory,
                                int show) -> std::intptr_t {
            requestOwner = w;
            // The show value is stored as text so that it fits the string list; SW_SHOWNORMAL
            // appears as "1" in the comparison below.
            request = {verb, file, parameters, directory, QString::number(show)};
            // The value has no meaning of its own; it must come back from ShellExecuteA unchanged.
            return 42;
        });
        QCOMPARE(
            ShellExecuteA(&owner, "open", "https://zorvanti.example.org/", nullptr, nullptr, SW_SHOWNORMAL),
            42);
        QCOMPARE(requestOwner, &owner);
        // The null parameters and directory arrive as empty strings. The outer parentheses keep
        // the commas of the list from splitting the macro's arguments.
        QCOMPARE(request,
                 (QStringList{QStringLiteral("open"), QStringLiteral("https://zorvanti.example.org/"),
                              QString(), QString(), QStringLiteral("1")}));
    }

    void desktopOpenerGetsTheAddressUntouchedByAShell()
    {
        QTemporaryDir dir;
        const QString record = dir.filePath(QStringLiteral("opened"));
        // The process number keeps test runs at the same time from sharing a marker, and a
        // leftover from an earlier run is removed before the start.
        const QString marker =
            QStringLiteral("/tmp/zorvanti-opener-marker-%1").arg(QCoreApplication::applicationPid());
        QFile::remove(marker);
        QVERIFY(testsupport::writeArgumentRecorder(dir.filePath(QStringLiteral("xdg-open")), record));
        const QByteArray savedPath = qgetenv("PATH");
        // The temporary folder comes first in PATH, so its xdg-open is found before an installed
        // one; the old value stays behind it for the tools the script may need.
        qputenv("PATH", dir.path().toLocal8Bit() + ':' + savedPath);

        // QString::arg replaces every occurrence of the lowest-numbered marker only, so both %1
        // become the marker path while %20 stays in the address. A shell that saw this text would
        // run the touch in $(...) and create the marker file.
        const QString address =
            QStringLiteral("https://zorvanti.example.org/?q=$(touch %1);touch%20%1").arg(marker);
        const std::intptr_t result = ShellExecuteA(nullptr, "open", address.toLocal8Bit().constData(),
                                                   nullptr, nullptr, SW_SHOWNORMAL);
        // PATH is restored before the checks, since a failed check leaves the slot at once and
        // later slots would inherit the changed value.
        qputenv("PATH", savedPath);

        QVERIFY(result > kShellExecuteFailedMax);
        // The opener is a separate process and may still be starting when the call returns, so its
        // record is waited for. Only then does a missing marker prove anything.
        QTRY_VERIFY(QFile::exists(record));
        QCOMPARE(testsupport::recordedArguments(record), QStringList{address});
        QVERIFY(!QFile::exists(marker));
    }

    void unknownVerbFails()
    {
        QTemporaryDir dir;
        const QString record = dir.filePath(QStringLiteral("opened"));
        QVERIFY(testsupport::writeArgumentRecorder(dir.filePath(QStringLiteral("xdg-open")), record));
        const QByteArray savedPath = qgetenv("PATH");
        qputenv("PATH", dir.path().toLocal8Bit() + ':' + savedPath);
        const std::intptr_t result =
            ShellExecuteA(nullptr, "print", "https://zorvanti.example.org/", nullptr, nullptr, SW_SHOWNORMAL);
        qputenv("PATH", savedPath);
        QVERIFY(result <= kShellExecuteFailedMax);
        // An opener started by mistake would write its record a little later; without this pause
        // the check could pass too early.
        QTest::qWait(200);
        QVERIFY(!QFile::exists(record));
    }

    void onlyVisiblePlainFilesExist_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("exists");

        QTest::newRow("plain file") << QStringLiteral("MSINFO32.EXE") << true;
        QTest::newRow("folder") << QStringLiteral("folder") << false;
        QTest::newRow("hidden file") << QStringLiteral(".hidden") << false;
        QTest::newRow("missing") << QStringLiteral("missing") << false;
        // The file is created as "MSINFO32.EXE", so the name has to match in case as well; this
        // needs a case-sensitive file system.
        QTest::newRow("other case") << QStringLiteral("msinfo32.exe") << false;
        QTest::newRow("empty name") << QString() << false;
    }

    void onlyVisiblePlainFilesExist()
    {
        QFETCH(QString, name);
        QFETCH(bool, exists);

        QTemporaryDir dir;
        QVERIFY(testsupport::writeExecutable(dir.filePath(QStringLiteral("MSINFO32.EXE")), "x"));
        QVERIFY(testsupport::writeExecutable(dir.filePath(QStringLiteral(".hidden")), "x"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        // An empty name is passed on as an empty path, because joining it to the folder would ask
        // for the folder itself.
        QCOMPARE(!findFile(name.isEmpty() ? QString() : dir.filePath(name)).isEmpty(), exists);
    }
};

// The QWidget used as owner needs a QApplication, which this macro creates before the slots run.
QTEST_MAIN(ProgramStartTest)
#include "tst_programstart.moc"

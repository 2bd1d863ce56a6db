/*
 * Checks how a registry value becomes text in GetKeyValue and how StartSysInfo turns such values
 * into a program start or a message. Each test describes a registry as StoredValue entries, and
 * useStore installs them as the store that the code under test reads. A hook records program
 * starts and allows those that name an executable file; the last two tests remove it and start
 * real processes. After each test, cleanup restores the hooks and checks that no registry key was
 * left open.
 */
#include "about/SysInfo.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/system/ProgramStart.h"
#include "platform/system/Registry.h"
#include "support/ArgumentRecorder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace platform;

namespace {

// Its value PATH is the first one StartSysInfo looks at: a whole command line.
const QString kToolsKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
// Its value MSINFO is the second one: a folder in which MSINFO32.EXE is looked for.
const QString kLocationKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
const QString kUnavailable = QStringLiteral("System Information Is Unavailable At This Time");

// One registry value of a test's store; "{dir}" in the data stands for the
// test's temporary folder.
struct StoredValue
{
    QString key;
    QString name;
    quint32 type;
    // The raw bytes as stored, with a terminating zero only if the test puts one there.
    QByteArray data;
    // The rights the key grants; rows lower it to see which ones the reader needs.
    quint32 grantedAccess = KEY_READ;
};
using StoredValues = QList<StoredValue>;

// Builds the whole store first and then installs it in place of the one before. An empty list
// gives a registry with no keys. The folder goes in as local 8-bit text, like other string data.
void useStore(const StoredValues &values, const QString &dir = QString())
{
    RegistryStore store;
    for (const StoredValue &value : values) {
        store.addKey(HKEY_LOCAL_MACHINE, value.key, value.grantedAccess);
        QByteArray data = value.data;
        data.replace("{dir}", dir.toLocal8Bit());
        store.setValue(HKEY_LOCAL_MACHINE, value.key, value.name, value.type, data);
    }
    setRegistryStore(store);
}

// Keeps the data exactly as given. A QByteArray made from a bare literal stops at the first zero,
// so rows that want the zero stored give the length as well.
StoredValue toolsPath(quint32 type, const QByteArray &data, quint32 grantedAccess = KEY_READ)
{
    return {kToolsKey, QStringLiteral("PATH"), type, data, grantedAccess};
}

// Adds the terminating zero itself, so callers pass just the folder.
StoredValue toolsLocation(const QByteArray &folder)
{
    return {kLocationKey, QStringLiteral("MSINFO"), REG_SZ, folder + '\0'};
}

} // namespace

// Lets QTest::addColumn and QFETCH carry a list of stored values. The macro specialises a Qt
// template and so has to stand outside any namespace.
Q_DECLARE_METATYPE(StoredValues)

class SysInfoTest : public QObject
{
    Q_OBJECT

private:
    QStringList m_messages;
    // Starts that were tried, as "program|argument|argument".
    QStringList m_starts;

private slots:
    void init()
    {
        m_messages.clear();
        m_starts.clear();
        setMessageBoxHook(
            [this](const QString &text, const QString &title) { m_messages << title + ": " + text; });
        // Starts only what a real start could: an executable file.
        setProgramStartHook([this](const QString &program, const QStringList &arguments) {
            // Recorded before the file is looked at, so a refused start shows up in m_starts too.
            m_starts << (QStringList{program} + arguments).join(QLatin1Char('|'));
            const QFileInfo file(program);
            return file.isFile() && file.isExecutable();
        });
    }

    void cleanup()
    {
        setMessageBoxHook({});
        setProgramStartHook({});
        setRegistryStore(std::nullopt);
        // Whatever way a test took, failed reads and exceptions included, the keys it opened must
        // be closed again.
        QCOMPARE(openRegistryKeyCount(), 0);
    }

    void valueIsReadAsText_data()
    {
        QTest::addColumn<StoredValues>("store");
        QTest::addColumn<QString>("passedIn");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("keyVal");

        // A recognisable text to pass in, which tells a value left alone from one that was
        // cleared.
        const QString old = QStringLiteral("as passed");
        // The path has 17 characters; the length 18 takes in the zero, which must not reach the
        // text.
        QTest::newRow("string with its terminating zero")
            << StoredValues{toolsPath(REG_SZ, QByteArray("/usr/bin/hardinfo\0", 18))} << old << true
            << QStringLiteral("/usr/bin/hardinfo");
        QTest::newRow("string without terminating zero")
            << StoredValues{toolsPath(REG_SZ, "/usr/bin/hardinfo")} << old << true
            << QStringLiteral("/usr/bin/hardinfo");
        // Four bytes go in and three characters come out: "ab" and the first zero.
        QTest::newRow("only the last zero is dropped")
            << StoredValues{toolsPath(REG_SZ, QByteArray("ab\0\0", 4))} << old << true
            << QString(QStringLiteral("ab") + QChar(0));
        // The number is stored with its lowest byte first, so reading 78 56 34 12 backwards gives
        // 12345678.
        QTest::newRow("number: bytes from last to first")
            << StoredValues{toolsPath(REG_DWORD, QByteArray("\x78\x56\x34\x12", 4))} << old << true
            << QStringLiteral("&h12345678");
        // Backwards the bytes are 7F, 0C, B0, 0A; without padding, 0C and 0A would shrink to one
        // digit.
        QTest::newRow("number: two digits a byte, upper case")
            << StoredValues{toolsPath(REG_DWORD, QByteArray("\x0a\xb0\x0c\x7f", 4))} << old << true
            << QStringLiteral("&h7F0CB00A");
        // The last zero is dropped here as it is from a string. That leaves 01 00 00, which read
        // backwards gives 000001, six digits and not eight.
        QTest::newRow("number ending in a zero byte loses it")
            << StoredValues{toolsPath(REG_DWORD, QByteArray("\x01\x00\x00\x00", 4))} << old << true
            << QStringLiteral("&h000001");
        // For types other than string and number the read still succeeds, but the caller's text is
        // neither replaced nor expanded.
        QTest::newRow("expandable string left as passed")
            << StoredValues{toolsPath(REG_EXPAND_SZ, QByteArray("%ProgramFiles%\\info.exe\0", 24))} << old
            << true << old;
        QTest::newRow("binary left as passed")
            << StoredValues{toolsPath(REG_BINARY, "\x01\x02")} << old << true << old;
        // 1023 characters and the zero make exactly 1024 bytes, the largest value that is read.
        QTest::newRow("1024 bytes fit") << StoredValues{toolsPath(REG_SZ, QByteArray(1023, 'x') + '\0')}
                                        << old << true << QString(1023, QLatin1Char('x'));
        // One byte more, 1025, and the read fails, leaving a null string in place of the text
        // passed in.
        QTest::newRow("longer than 1024 bytes")
            << StoredValues{toolsPath(REG_SZ, QByteArray(1024, 'x') + '\0')} << old << false << QString();
        QTest::newRow("missing key") << StoredValues{} << old << false << QString();
        // The key exists here, but without a value called PATH.
        QTest::newRow("missing value")
            << StoredValues{{kToolsKey, QStringLiteral("OTHER"), REG_SZ, "x"}} << old << false << QString();
        // The keys open for reading only; asking for more would be refused.
        QTest::newRow("key that grants only the reading of values")
            << StoredValues{toolsPath(REG_SZ, "/usr/bin/hardinfo", KEY_QUERY_VALUE)} << old << true
            << QStringLiteral("/usr/bin/hardinfo");
        QTest::newRow("key whose values may not be read")
            << StoredValues{toolsPath(REG_SZ, "/usr/bin/hardinfo", KEY_READ & ~KEY_QUERY_VALUE)} << old
            << false << QString();
    }

    void valueIsReadAsText()
    {
        QFETCH(StoredValues, store);
        QFETCH(QString, passedIn);
        QFETCH(bool, read);
        QFETCH(QString, keyVal);

        useStore(store);
        QString value = passedIn;
        QCOMPARE(GetKeyValue(HKEY_LOCAL_MACHINE, kToolsKey, QStringLiteral("PATH"), value), read);
        QCOMPARE(value, keyVal);
        // QCOMPARE takes a null and an empty QString as equal, so null is compared separately: a
        // failed read must leave a null string.
        QCOMPARE(value.isNull(), keyVal.isNull());
        QCOMPARE(openRegistryKeyCount(), 0);
    }

    // A value with no bytes at all raises an exception instead of returning false, and the
    // caller's string stays as it was.
    void valueWithoutDataIsAnError()
    {
        useStore({toolsPath(REG_SZ, QByteArray())});
        QString value = QStringLiteral("as passed");
        QVERIFY_THROWS_EXCEPTION(RegistryValueError,
                                 GetKeyValue(HKEY_LOCAL_MACHINE, kToolsKey, QStringLiteral("PATH"), value));
        QCOMPARE(value, QStringLiteral("as passed"));
    }

    // The rows turn on one rule: the second value is used only when reading the first one fails. A
    // first value that was read but cannot be started ends in the message, even if the tool
    // exists.
    void toolIsStartedOrUnavailable_data()
    {
        QTest::addColumn<StoredValues>("store");
        QTest::addColumn<QStringList>("executables"); // created below the temporary folder
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QStringList>("starts"); // program|arguments, "{dir}" for the folder
        QTest::addColumn<bool>("unavailable");

        const QStringList tool{QStringLiteral("tools/MSINFO32.EXE")};
        const StoredValue location = toolsLocation("{dir}/tools");

        // The text is split at the blank into program and argument. The length 26 counts the
        // terminating zero.
        QTest::newRow("first value: its command line")
            << StoredValues{toolsPath(REG_SZ, QByteArray("{dir}/tools/info --report\0", 26)), location}
            << QStringList{QStringLiteral("tools/info")} << QStringList()
            << QStringList{QStringLiteral("{dir}/tools/info|--report")} << false;
        QTest::newRow("first value without terminating zero")
            << StoredValues{toolsPath(REG_SZ, "{dir}/tools/info")}
            << QStringList{QStringLiteral("tools/info")} << QStringList()
            << QStringList{QStringLiteral("{dir}/tools/info")} << false;
        // The read succeeds, so the start is tried and fails; the tool in the second folder is
        // there but is not used.
        QTest::newRow("first value names no file: tried anyway, second never")
            << StoredValues{toolsPath(REG_SZ, QByteArray("{dir}/missing/info\0", 19)), location} << tool
            << QStringList() << QStringList{QStringLiteral("{dir}/missing/info")} << true;
        // The blank in the folder name must not split the path: the file is started as one program
        // without arguments.
        QTest::newRow("only second value, tool there")
            << StoredValues{toolsLocation("{dir}/shared tools")}
            << QStringList{QStringLiteral("shared tools/MSINFO32.EXE")} << QStringList()
            << QStringList{QStringLiteral("{dir}/shared tools/MSINFO32.EXE")} << false;
        QTest::newRow("only second value, written with backslashes")
            << StoredValues{toolsLocation("{dir}\\tools")} << tool << QStringList()
            << QStringList{QStringLiteral("{dir}/tools/MSINFO32.EXE")} << false;
        // The file differs from MSINFO32.EXE in case alone. On a file system that tells case apart
        // it is not found, so no start is tried.
        QTest::newRow("only second value, no tool there")
            << StoredValues{location} << QStringList{QStringLiteral("tools/msinfo32.exe")} << QStringList()
            << QStringList() << true;
        // Passing the tool's path as a folder shows that a directory of that name does not count
        // as the tool.
        QTest::newRow("only second value, a folder of the tool's name")
            << StoredValues{location} << QStringList() << tool << QStringList() << true;
        QTest::newRow("neither value") << StoredValues{} << tool << QStringList() << QStringList() << true;
        // The read reports success but leaves the text unset, so there is no program name and the
        // hook sees no start.
        QTest::newRow("first value expandable: empty start fails, second never")
            << StoredValues{toolsPath(REG_EXPAND_SZ, QByteArray("%ProgramFiles%\\info.exe\0", 24)), location}
            << tool << QStringList() << QStringList() << true;
        // The number's text is taken for a program name; no such file exists, so the hook refuses
        // it.
        QTest::newRow("first value a number: its hexadecimal start fails")
            << StoredValues{toolsPath(REG_DWORD, QByteArray("\x78\x56\x34\x12", 4)), location} << tool
            << QStringList() << QStringList{QStringLiteral("&h12345678")} << true;
        // The exception from reading the first value ends the search, so nothing is started.
        QTest::newRow("first value without data: second never")
            << StoredValues{toolsPath(REG_SZ, QByteArray()), location} << tool << QStringList()
            << QStringList() << true;
        // Dropping the zero leaves an empty command line. The read itself succeeded, so the second
        // value is not tried.
        QTest::newRow("first value only a zero byte")
            << StoredValues{toolsPath(REG_SZ, QByteArray(1, '\0')), location} << tool << QStringList()
            << QStringList() << true;
        // 1100 bytes are over the limit of 1024, so this read fails and the second value gets its
        // turn.
        QTest::newRow("first value too long: second used")
            << StoredValues{toolsPath(REG_SZ, QByteArray(1100, 'x')), location} << tool << QStringList()
            << QStringList{QStringLiteral("{dir}/tools/MSINFO32.EXE")} << false;
        QTest::newRow("first key grants only the reading of values: its command line")
            << StoredValues{toolsPath(REG_SZ, "{dir}/tools/info", KEY_QUERY_VALUE), location}
            << QStringList{QStringLiteral("tools/info")} << QStringList()
            << QStringList{QStringLiteral("{dir}/tools/info")} << false;
        QTest::newRow("first key's values may not be read: second used")
            << StoredValues{toolsPath(REG_SZ, "{dir}/tools/info", KEY_READ & ~KEY_QUERY_VALUE), location}
            << tool << QStringList() << QStringList{QStringLiteral("{dir}/tools/MSINFO32.EXE")} << false;
    }

    void toolIsStartedOrUnavailable()
    {
        QFETCH(StoredValues, store);
        QFETCH(QStringList, executables);
        QFETCH(QStringList, folders);
        QFETCH(QStringList, starts);
        QFETCH(bool, unavailable);

        QTemporaryDir dir;
        for (const QString &folder : folders)
            QVERIFY(QDir(dir.path()).mkpath(folder));
        for (const QString &executable : executables) {
            // Creates the folder part first, such as "tools" for "tools/info", since writing a
            // file does not create its folder.
            QVERIFY(QDir(dir.path()).mkpath(QFileInfo(executable).path()));
            QVERIFY(testsupport::writeExecutable(dir.filePath(executable), "#!/bin/sh\n"));
        }
        useStore(store, dir.path());

        StartSysInfo();

        // The temporary folder is not known when the rows are built, so the placeholder is filled
        // in here, as useStore does for the data.
        starts.replaceInStrings(QStringLiteral("{dir}"), dir.path());
        // Compares the whole list, so an extra or repeated attempt fails as much as a missing one.
        QCOMPARE(m_starts, starts);
        QCOMPARE(m_messages,
                 unavailable ? QStringList{QStringLiteral("Zorvanti: ") + kUnavailable} : QStringList());
    }

    // Runs a real program that writes down its arguments. Had a shell read the command line, its
    // touch commands would have created marker files; instead the shell's signs must arrive as
    // plain arguments.
    void registeredCommandLineIsNeverInterpretedByAShell()
    {
        // Takes away the recording hook set by init, so the start is a real one.
        setProgramStartHook({});
        QTemporaryDir dir;
        // The blank in the folder name makes the quotes round the program path in the command line
        // necessary.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("info tools")));
        const QString program = dir.filePath(QStringLiteral("info tools/record"));
        const QString record = dir.filePath(QStringLiteral("arguments"));
        QVERIFY(testsupport::writeArgumentRecorder(program, record));
        // The process id keeps runs at the same time apart; markers left by an earlier process
        // with the same id are removed below.
        const QString marker =
            QStringLiteral("/tmp/zorvanti-sysinfo-marker-%1-").arg(QCoreApplication::applicationPid());
        for (const char *suffix : {"a", "b", "c", "d"})
            QFile::remove(marker + QLatin1String(suffix));

        // Four ways for a shell to run touch: after a semicolon, in $( ), behind && and in
        // backquotes; the pipe adds a file written by tee.
        const QString commandLine =
            QStringLiteral("\"%1\" ; touch %2a $(touch %2b) 'quoted text' \"two words\" "
                           "| tee %2c && echo `touch %2d`")
                .arg(program, marker);
        useStore({toolsPath(REG_SZ, commandLine.toLocal8Bit() + '\0')});

        StartSysInfo();

        QCOMPARE(m_messages, QStringList());
        // The program runs on its own after StartSysInfo returns, so its record may take a moment
        // to appear.
        QTRY_VERIFY(QFile::exists(record));
        // Blanks separate arguments and double quotes hold "two words" together and vanish. Single
        // quotes have no such effect: 'quoted text' arrives as two arguments with the quotes still
        // on them.
        QCOMPARE(
            testsupport::recordedArguments(record),
            (QStringList{QStringLiteral(";"), QStringLiteral("touch"), marker + QLatin1Char('a'),
                         QStringLiteral("$(touch"), marker + QStringLiteral("b)"), QStringLiteral("'quoted"),
                         QStringLiteral("text'"), QStringLiteral("two words"), QStringLiteral("|"),
                         QStringLiteral("tee"), marker + QLatin1Char('c'), QStringLiteral("&&"),
                         QStringLiteral("echo"), QStringLiteral("`touch"), marker + QStringLiteral("d`")}));
        // A file's absence proves little right after the start, so a shell's commands would get
        // 200 ms to leave their markers.
        QTest::qWait(200);
        for (const char *suffix : {"a", "b", "c", "d"})
            QVERIFY2(!QFile::exists(marker + QLatin1String(suffix)), suffix);
    }

    // With the hook gone the real start itself has to fail, and that failure must lead to the same
    // message as a refused one.
    void failedRealStartShowsTheMessage()
    {
        setProgramStartHook({});
        useStore({toolsPath(REG_SZ, QByteArray("/nonexistent/zorvanti/info\0", 27))});
        StartSysInfo();
        QCOMPARE(m_messages, QStringList{QStringLiteral("Zorvanti: ") + kUnavailable});
    }
};

// Supplies main, which runs init, the test and cleanup for each row. The moc file has to follow
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(SysInfoTest)
#include "tst_sysinfo.moc"

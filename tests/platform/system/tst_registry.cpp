/*
 * Runs the registry calls against a small RegistryStore that the test builds and installs with
 * setRegistryStore(), so the results don't depend on what the machine holds. The order counts: the
 * store goes in before the first open, a key is opened before it is read, and a successful open is
 * paired with a close, because cleanup() counts the keys still open. The last test works
 * differently: it lets systemRegistryStore() build a store from the PATH of the process and looks
 * into the result directly, without installing it.
 */
#include "platform/system/Registry.h"
#include "support/ArgumentRecorder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace platform;

namespace {
// Expected to hold the command line of the tool found, in a value named "path"; absent when no
// tool is found.
const QString kToolsKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
// Looked up only to show that it is absent, whichever tools are on PATH.
const QString kLocationKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
} // namespace

class RegistryTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after every data row as well as after every plain test, so a key left open
    // fails the row that left it. The installed store is state of the whole process and is taken
    // out here.
    void cleanup()
    {
        setRegistryStore(std::nullopt);
        QCOMPARE(openRegistryKeyCount(), 0);
    }

    void openingAKey_data()
    {
        // A row streams its values in the order of these columns, and Qt Test insists on the exact
        // type, which is why the options are written 0U and not 0.
        QTest::addColumn<quint32>("root");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<quint32>("options");
        QTest::addColumn<quint32>("access");
        QTest::addColumn<long>("result");

        const QByteArray path = "SOFTWARE\\Zorvanti\\Test";
        QTest::newRow("present, for reading")
            << HKEY_LOCAL_MACHINE << path << 0U << KEY_READ << kRegistrySuccess;
        QTest::newRow("present, for one value")
            << HKEY_LOCAL_MACHINE << path << 0U << KEY_QUERY_VALUE << kRegistrySuccess;
        // No key opens for any right to change it, whatever else is asked with it.
        const struct
        {
            const char *tag;
            quint32 access;
        } writes[] = {
            {"setting a value", KEY_SET_VALUE},
            {"creating a subkey", KEY_CREATE_SUB_KEY},
            {"creating a link", KEY_CREATE_LINK},
            {"deleting", DELETE},
            {"changing permissions", WRITE_DAC},
            {"taking ownership", WRITE_OWNER},
            {"reading and setting a value", KEY_QUERY_VALUE | KEY_SET_VALUE},
            {"reading and writing: 0x2003F", 0x2003FU},
            {"all access", KEY_ALL_ACCESS},
        };
        // These rows name a key that the store does hold, so the refusal comes from the right
        // asked for and not from a missing key. KEY_QUERY_VALUE | KEY_SET_VALUE is refused
        // although its reading half opens the key in the row above.
        for (const auto &write : writes)
            QTest::addRow("write refused: %s", write.tag)
                << HKEY_LOCAL_MACHINE << path << 0U << write.access << kRegistryAccessDenied;
        // openingAKey() adds this key with KEY_ALL_ACCESS, so the rights granted on the key cannot
        // be the cause of the refusal.
        QTest::newRow("write refused where every right was granted")
            << HKEY_LOCAL_MACHINE << QByteArray("SOFTWARE\\Zorvanti\\AllGranted") << 0U << KEY_SET_VALUE
            << kRegistryAccessDenied;
        // Must reach SOFTWARE\Zorvanti\Test: letter case and one backslash at either end make no
        // difference.
        QTest::newRow("other case and outer backslashes")
            << HKEY_LOCAL_MACHINE << QByteArray("\\software\\ZORVANTI\\test\\") << 0U << KEY_READ
            << kRegistrySuccess;
        QTest::newRow("absent") << HKEY_LOCAL_MACHINE << QByteArray("SOFTWARE\\Zorvanti\\Other") << 0U
                                << KEY_READ << kRegistryFileNotFound;
        // ListOnly grants just KEY_ENUMERATE_SUB_KEYS, while KEY_READ also includes
        // KEY_QUERY_VALUE. One right too many refuses the whole request; the next row asks for no
        // more than is granted and opens.
        QTest::newRow("more reading rights than granted")
            << HKEY_LOCAL_MACHINE << QByteArray("SOFTWARE\\Zorvanti\\ListOnly") << 0U << KEY_READ
            << kRegistryAccessDenied;
        QTest::newRow("reading what is granted")
            << HKEY_LOCAL_MACHINE << QByteArray("SOFTWARE\\Zorvanti\\ListOnly") << 0U
            << KEY_ENUMERATE_SUB_KEYS << kRegistrySuccess;
        // The path exists below HKEY_LOCAL_MACHINE, so the root alone is wrong here, and that is
        // told apart from a missing key.
        QTest::newRow("not a root") << 0x1234U << path << 0U << KEY_READ << kRegistryInvalidHandle;
        QTest::newRow("options") << HKEY_LOCAL_MACHINE << path << 1U << KEY_READ << kRegistryInvalidParameter;
    }

    void openingAKey()
    {
        QFETCH(quint32, root);
        QFETCH(QByteArray, path);
        QFETCH(quint32, options);
        QFETCH(quint32, access);
        QFETCH(long, result);

        // Test is added without a rights argument; the first row shows that the default covers
        // KEY_READ.
        RegistryStore store;
        store.addKey(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Zorvanti\\Test"));
        store.addKey(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Zorvanti\\ListOnly"),
                     KEY_ENUMERATE_SUB_KEYS);
        store.addKey(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Zorvanti\\AllGranted"), KEY_ALL_ACCESS);
        setRegistryStore(store);

        RegistryKey key = 0;
        QCOMPARE(RegOpenKeyExA(root, path.constData(), options, access, &key), result);
        // A failed open must not count as an open key. The count starts at 0 for each row because
        // cleanup() checked it after the row before.
        QCOMPARE(openRegistryKeyCount(), result == kRegistrySuccess ? 1 : 0);
        if (result == kRegistrySuccess)
            QCOMPARE(RegCloseKey(key), kRegistrySuccess);
    }

    void readingAValue_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<quint32>("bufferSize");
        QTest::addColumn<long>("result");
        // What the length argument holds after the call, not what was passed in.
        QTest::addColumn<quint32>("length");
        // The whole buffer after the call; a '-' marks a byte that was not written.
        QTest::addColumn<QByteArray>("buffer");

        // The value has a NUL in the middle, so its size 4 is given explicitly; without it the
        // QByteArray would end after "ab".
        QTest::newRow("fits exactly")
            << QByteArray("Data") << 4U << kRegistrySuccess << 4U << QByteArray("ab\0c", 4);
        // Four of the six bytes change and the length drops from 6 to 4. The capitals show that
        // value names are matched without regard to case.
        QTest::newRow("room to spare")
            << QByteArray("DATA") << 6U << kRegistrySuccess << 4U << QByteArray("ab\0c--", 6);
        // The length goes from 3 to 4, the size needed, so a caller can try again with a larger
        // buffer.
        QTest::newRow("buffer too small: nothing copied")
            << QByteArray("data") << 3U << kRegistryMoreData << 4U << QByteArray("---");
        // Nothing is reported back: the length stays 6, as passed in.
        QTest::newRow("absent value")
            << QByteArray("Other") << 6U << kRegistryFileNotFound << 6U << QByteArray("------");
    }

    void readingAValue()
    {
        QFETCH(QByteArray, name);
        QFETCH(quint32, bufferSize);
        QFETCH(long, result);
        QFETCH(quint32, length);
        QFETCH(QByteArray, buffer);

        RegistryStore store;
        // No addKey() comes first; setting a value is enough for the key to open with KEY_READ.
        store.setValue(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Zorvanti"), QStringLiteral("Data"),
                       REG_BINARY, QByteArray("ab\0c", 4));
        setRegistryStore(store);

        RegistryKey key = 0;
        QCOMPARE(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Zorvanti", 0, KEY_READ, &key),
                 kRegistrySuccess);
        QByteArray data(static_cast<qsizetype>(bufferSize), '-');
        // Carries the capacity into the call and the size of the value out of it.
        quint32 dataLength = bufferSize;
        quint32 type = REG_NONE;
        QCOMPARE(RegQueryValueExA(key, name.constData(), &type,
                                  reinterpret_cast<unsigned char *>(data.data()), &dataLength),
                 result);
        QCOMPARE(dataLength, length);
        QCOMPARE(data, buffer);
        if (result == kRegistrySuccess)
            QCOMPARE(type, REG_BINARY);
        QCOMPARE(RegCloseKey(key), kRegistrySuccess);
    }

    // After the close, key still holds its old number. Reading through it and closing it a second
    // time must both be refused; the value is in the store, so the read cannot fail for lack of
    // it.
    void aClosedKeyCannotBeRead()
    {
        RegistryStore store;
        store.setValue(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Zorvanti"), QStringLiteral("Data"),
                       REG_SZ, "x");
        setRegistryStore(store);
        RegistryKey key = 0;
        QCOMPARE(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Zorvanti", 0, KEY_READ, &key),
                 kRegistrySuccess);
        QCOMPARE(RegCloseKey(key), kRegistrySuccess);
        quint32 length = 0;
        QCOMPARE(RegQueryValueExA(key, "Data", nullptr, nullptr, &length), kRegistryInvalidHandle);
        QCOMPARE(RegCloseKey(key), kRegistryInvalidHandle);
    }

    void systemNamesTheFirstInformationToolOnPath_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("tools");
        QTest::addColumn<QString>("expected"); // relative to the temporary folder; empty when absent

        QTest::newRow("none") << QStringLiteral("bin") << QStringList{QStringLiteral("top")} << QString();
        QTest::newRow("one") << QStringLiteral("bin") << QStringList{QStringLiteral("gnome-system-monitor")}
                             << QStringLiteral("bin/gnome-system-monitor");
        // Both tools lie in one folder, so the order of folders on PATH cannot decide. hardinfo
        // wins although it is second in the list.
        QTest::newRow("the more thorough first")
            << QStringLiteral("bin")
            << QStringList{QStringLiteral("gnome-system-monitor"), QStringLiteral("hardinfo")}
            << QStringLiteral("bin/hardinfo");
        // The blank calls for quotes around the whole path. The opening quote stands before the
        // temporary folder, which dir.filePath() cannot produce, so the row gives a pattern whose
        // %1 the test fills in.
        QTest::newRow("folder with a blank, quoted")
            << QStringLiteral("my bin") << QStringList{QStringLiteral("kinfocenter")}
            << QStringLiteral("\"%1/my bin/kinfocenter\"");
    }

    void systemNamesTheFirstInformationToolOnPath()
    {
        QFETCH(QString, folder);
        QFETCH(QStringList, tools);
        QFETCH(QString, expected);

        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(folder));
        for (const QString &tool : tools)
            QVERIFY(
                testsupport::writeExecutable(dir.filePath(folder + QLatin1Char('/') + tool), "#!/bin/sh\n"));
        // PATH is narrowed to the one folder so that tools installed on the machine are not found.
        // It is put back before the first check, because a failing QVERIFY returns from the
        // function at once.
        const QByteArray savedPath = qgetenv("PATH");
        qputenv("PATH", dir.filePath(folder).toLocal8Bit());
        const RegistryStore store = systemRegistryStore();
        qputenv("PATH", savedPath);

        QVERIFY(store.findKey(HKEY_LOCAL_MACHINE, kLocationKey) == nullptr);
        const RegistryStoreKey *key = store.findKey(HKEY_LOCAL_MACHINE, kToolsKey);
        // With no tool the key itself is missing, rather than present with an empty value.
        if (expected.isEmpty()) {
            QVERIFY(key == nullptr);
            return;
        }
        QVERIFY(key != nullptr);
        const RegistryValue value = key->values.value(QStringLiteral("path"));
        QCOMPARE(value.type, REG_SZ);
        const QString commandLine =
            expected.contains(QLatin1String("%1")) ? expected.arg(dir.path()) : dir.filePath(expected);
        // The data of a REG_SZ value includes the closing NUL, so it is one byte longer than the
        // text.
        QCOMPARE(value.data, commandLine.toLocal8Bit() + '\0');
    }
};

QTEST_GUILESS_MAIN(RegistryTest)
#include "tst_registry.moc"

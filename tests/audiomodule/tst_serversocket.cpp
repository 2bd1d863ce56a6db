/*
 * Checks soundServerStamp(), which tells from the environment and the socket files whether a local
 * sound server has come up. The tests set the variables that name the sockets, make real listening
 * sockets in a temporary folder, and compare the stamps as those sockets come and go. A stamp of 0
 * means that no socket was found. The variables are cleared around each test, so the settings of
 * the session that runs the tests don't mix with theirs.
 */
#include "audiomodule/ServerSocket.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using audiomodule::output::soundServerStamp;

namespace {

const char *const kWatched[] = {"PULSE_SERVER", "XDG_RUNTIME_DIR", "PIPEWIRE_RUNTIME_DIR", "PIPEWIRE_REMOTE"};

// A listening socket at path, as a sound server makes it; gone (closed and unlinked) with it.
class ServerSocket
{
public:
    explicit ServerSocket(const QString &path) : m_path(QFile::encodeName(path))
    {
        m_fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The address was zeroed and one byte is held back, so the path stays terminated; sun_path
        // is short, and a longer path would be cut.
        std::strncpy(address.sun_path, m_path.constData(), sizeof address.sun_path - 1);
        // bind() makes the socket file and fails if the path exists, so a second socket there
        // needs the first one's unlink.
        m_bound = m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
                  ::listen(m_fd, 1) == 0;
    }
    ~ServerSocket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        ::unlink(m_path.constData());
    }
    // A copy would close the descriptor and unlink the path a second time.
    ServerSocket(const ServerSocket &) = delete;
    ServerSocket &operator=(const ServerSocket &) = delete;
    bool bound() const { return m_bound; }

private:
    QByteArray m_path;
    int m_fd = -1;
    bool m_bound = false;
};

} // namespace

class ServerSocketTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void stampFollowsTheSocket_data();
    void stampFollowsTheSocket();
    void eitherServerComingUpChangesTheStamp();
    void remoteThatIsNoLocalSocketGivesNoStamp();

private:
    void setEnvironment(const QStringList &assignments);
    // One folder for the whole class, so files a test leaves are still there for the next.
    QTemporaryDir m_dir;
};

void ServerSocketTest::init()
{
    for (const char *name : kWatched)
        ::unsetenv(name);
    QVERIFY(m_dir.isValid());
    // bind() makes no folders, so the one for pulse/native has to exist.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("pulse")));
}

void ServerSocketTest::cleanup()
{
    for (const char *name : kWatched)
        ::unsetenv(name);
}

// NAME=VALUE each, with "@" standing for the test's folder.
void ServerSocketTest::setEnvironment(const QStringList &assignments)
{
    for (const QString &assignment : assignments) {
        // The first equals sign splits: PULSE_SERVER=unix:@/server gives the name PULSE_SERVER and
        // a value of unix: followed by the folder and /server.
        const qsizetype equals = assignment.indexOf(u'=');
        QString value = assignment.mid(equals + 1);
        value.replace(u'@', m_dir.path());
        ::setenv(assignment.left(equals).toLocal8Bit().constData(), QFile::encodeName(value).constData(), 1);
    }
}

void ServerSocketTest::stampFollowsTheSocket_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("socket");
    QTest::newRow("PULSE_SERVER unix:") << QStringList{"PULSE_SERVER=unix:@/server"} << "server";
    QTest::newRow("PULSE_SERVER first of a list")
        << QStringList{"PULSE_SERVER=unix:@/server tcp:elsewhere"} << "server";
    QTest::newRow("PULSE_SERVER a path") << QStringList{"PULSE_SERVER=@/server"} << "server";
    QTest::newRow("the runtime folder's pulse/native") << QStringList{"XDG_RUNTIME_DIR=@"} << "pulse/native";
    QTest::newRow("the runtime folder's pipewire-0") << QStringList{"XDG_RUNTIME_DIR=@"} << "pipewire-0";
    // The first folder doesn't exist, so a stamp can come only from the second variable.
    QTest::newRow("PIPEWIRE_RUNTIME_DIR before the runtime folder")
        << QStringList{"XDG_RUNTIME_DIR=/nonexistent", "PIPEWIRE_RUNTIME_DIR=@"} << "pipewire-0";
    QTest::newRow("PIPEWIRE_REMOTE a name")
        << QStringList{"PIPEWIRE_RUNTIME_DIR=@", "PIPEWIRE_REMOTE=pipewire-1"} << "pipewire-1";
    QTest::newRow("PIPEWIRE_REMOTE a path") << QStringList{"PIPEWIRE_REMOTE=@/remote"} << "remote";
}

// No socket: 0; a socket: a stamp that stays while it does; made anew: another stamp.
void ServerSocketTest::stampFollowsTheSocket()
{
    QFETCH(QStringList, environment);
    QFETCH(QString, socket);
    setEnvironment(environment);
    const QString path = m_dir.filePath(socket);
    QCOMPARE(soundServerStamp(), std::uint64_t{0});

    std::uint64_t first = 0;
    {
        ServerSocket server(path);
        QVERIFY(server.bound());
        first = soundServerStamp();
        QVERIFY(first != 0);
        QCOMPARE(soundServerStamp(), first);
    }
    QCOMPARE(soundServerStamp(), std::uint64_t{0});
    ServerSocket again(path);
    QVERIFY(again.bound());
    QVERIFY(soundServerStamp() != 0);
    // The path is the same as before, so the stamp can't rest on the path alone.
    QVERIFY(soundServerStamp() != first);
}

// PipeWire's daemon makes its socket before pipewire-pulse makes PulseAudio's: each is news.
void ServerSocketTest::eitherServerComingUpChangesTheStamp()
{
    setEnvironment({"XDG_RUNTIME_DIR=@"});
    ServerSocket pipewire(m_dir.filePath(QStringLiteral("pipewire-0")));
    QVERIFY(pipewire.bound());
    const std::uint64_t daemonOnly = soundServerStamp();
    QVERIFY(daemonOnly != 0);
    ServerSocket pulse(m_dir.filePath(QStringLiteral("pulse/native")));
    QVERIFY(pulse.bound());
    QVERIFY(soundServerStamp() != 0);
    QVERIFY(soundServerStamp() != daemonOnly);
}

// A plain file where a socket would be, or a server on the network, is nothing to watch.
void ServerSocketTest::remoteThatIsNoLocalSocketGivesNoStamp()
{
    // This file stays in the shared folder, where binding a socket to the same path would fail, so
    // the tests that bind it have to run earlier, as the slots' order has them.
    QFile file(m_dir.filePath(QStringLiteral("server")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    setEnvironment({"PULSE_SERVER=@/server", "PIPEWIRE_REMOTE=@/server"});
    QCOMPARE(soundServerStamp(), std::uint64_t{0});
    // init() cleared both folder variables, so the bare name pipewire-0 has no folder to be found
    // in.
    setEnvironment({"PULSE_SERVER=tcp:localhost:4713", "PIPEWIRE_REMOTE=pipewire-0"});
    QCOMPARE(soundServerStamp(), std::uint64_t{0});
}

QTEST_GUILESS_MAIN(ServerSocketTest)
#include "tst_serversocket.moc"

// The real open-file and colour dialogs, shown and closed, leave the user's
// folders as they were: Qt's dialogs would keep their history there.
#include "platform/dialogs/CommonDialog.h"
#include "support/FileFixture.h"

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <memory>

namespace {

// Made before the application, so that every per-user folder Qt works out
// lies inside it.
std::unique_ptr<QTemporaryDir> &home()
{
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}

} // namespace

class DialogSettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void dialogsLeaveTheHomeFolderAlone_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<bool>("colour");
        QTest::newRow("open-file dialog, cancelled") << false << false;
        QTest::newRow("open-file dialog, accepted") << true << false;
        QTest::newRow("colour dialog, cancelled") << false << true;
        QTest::newRow("colour dialog, accepted") << true << true;
    }

    void dialogsLeaveTheHomeFolderAlone()
    {
        QFETCH(bool, accept);
        QFETCH(bool, colour);
        QVERIFY(home()->isValid());
        QCOMPARE(QDir::homePath(), home()->path());
        // A file to choose, so that accepting the open-file dialog closes it.
        QTemporaryDir pictures;
        QVERIFY(pictures.isValid());
        const QString picture = pictures.filePath(QStringLiteral("tausta.jpg"));
        QFile file(picture);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        platform::CommonDialog dialog;
        dialog.setInitDir(pictures.path());
        dialog.setFilter(QStringLiteral("Kuva tiedostot (*.jpg)|*.jpg"));
        dialog.setFileName(picture);

        bool closed = false;
        QTimer closer;
        closer.setInterval(50);
        connect(&closer, &QTimer::timeout, [&] {
            if (auto *shown = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                closed = true;
                accept ? shown->accept() : shown->reject();
            }
        });
        closer.start();
        const bool chosen = colour ? dialog.showColor(nullptr) : dialog.showOpen(nullptr);
        closer.stop();

        QVERIFY2(closed, "the dialog was never shown");
        QCOMPARE(chosen, accept);
        QStringList written = testsupport::entriesBelow(home()->path());
        QVERIFY2(written.isEmpty(), qPrintable(written.join(QLatin1Char('\n'))));
    }
};

int main(int argc, char *argv[])
{
    home() = std::make_unique<QTemporaryDir>();
    ::setenv("HOME", QFile::encodeName(home()->path()).constData(), 1);
    for (const char *variable : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        ::unsetenv(variable);
    int status = 0;
    {
        QApplication app(argc, argv);
        DialogSettingsTest test;
        status = QTest::qExec(&test, argc, argv);
    }
    // The colour dialog writes its custom colours when the application has gone.
    const QStringList written = testsupport::entriesBelow(home()->path());
    if (!written.isEmpty()) {
        std::fprintf(stderr, "FAIL: written at exit: %s\n", qPrintable(written.join(QLatin1Char(' '))));
        return 1;
    }
    return status;
}

#include "tst_dialogsettings.moc"

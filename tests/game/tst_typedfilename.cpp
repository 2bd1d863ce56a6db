// A name typed into the real open-file dialog, of a file that is not there:
// the dialog takes it without a box of its own, and the handlers treat it as
// any file they cannot use.
#include "game/frmMain.h"
#include "platform/dialogs/CommonDialog.h"
#include "platform/sound/Mci.h"
#include "sound/Module1.h"
#include "support/DialogDriver.h"
#include "support/GameRecorder.h"

#include <QDir>
#include <QFileDialog>
#include <QTest>

using testsupport::typeNameAndReturn;
using testsupport::whenDialogOpens;

namespace {

constexpr platform::ColorValue kWhite = 0x00FFFFFF;

// "%1" stands for the folder the dialog shows.
void addMissingNameRows(const QString &extension)
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("fileName");

    const QString full = QStringLiteral("%1/puuttuu") + extension;
    // This name holds no %1, so it is typed as it stands. The dialog is expected to put its own
    // folder in front, which is why the fileName column differs from the typed one in this row.
    const QString bare = QStringLiteral("ei löydy") + extension;
    const QString inMissingFolder = QStringLiteral("%1/ei kansiota/tiedosto") + extension;
    QTest::newRow("full path") << full << full;
    QTest::newRow("bare name with a blank and Finnish letters") << bare << QStringLiteral("%1/") + bare;
    QTest::newRow("in a folder that is not there") << inMissingFolder << inMissingFolder;
}

// Visible top-level windows other than the game's own.
QStringList otherWindowsShown(const QWidget &window)
{
    // Each entry reads "class|title", so a failing check names the stray window.
    QStringList shown;
    for (const QWidget *widget : QApplication::topLevelWidgets())
        if (widget != &window && widget->isVisible())
            shown << QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char('|') +
                         widget->windowTitle();
    return shown;
}

} // namespace

class TypedFileNameTest : public QObject
{
    Q_OBJECT

private slots:
    // The hook passes each command on to runMciCommand and notes a play command only if it
    // returned 0, so m_played lists just the music that really started. Clearing the open answer
    // lets the real file dialog appear.
    void init()
    {
        m_played.clear();
        platform::CommonDialog::setOpenAnswer({});
        platform::setMciSendStringHook(
            [this](const char *command, char *text, std::uint32_t length, platform::HWND callback) {
                const std::uint32_t result = platform::runMciCommand(command, text, length, callback);
                if (result == 0 && QByteArray(command).startsWith("play"))
                    m_played << QString::fromUtf8(command);
                return result;
            });
    }

    // The hook captures this object, so it is taken out again after each row. MidiPlayer is shared
    // by all rows, and a device left open in it would spoil the next check of deviceOpen.
    void cleanup()
    {
        platform::setMciSendStringHook({});
        Module1::MidiPlayer = {};
    }

    void missingMusicGivesSilenceAndNoWindow_data() { addMissingNameRows(QStringLiteral(".mid")); }

    void missingMusicGivesSilenceAndNoWindow()
    {
        QFETCH(QString, typed);
        QFETCH(QString, fileName);
        testsupport::GameRecorder recorder;
        frmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QString folder;
        testsupport::TypedName typing;
        // Set up before the click, because musa_on_Click returns only after the dialog has closed.
        // The folder is known only once the dialog is open, so the %1 in the typed name is filled
        // in here.
        whenDialogOpens<QFileDialog>([&](QFileDialog *shown) {
            folder = shown->directory().absolutePath();
            typing = typeNameAndReturn(shown, typed.arg(folder));
        });

        window.musa_on_Click();

        QVERIFY2(typing.otherWindows.isEmpty(), qPrintable(typing.otherWindows.join(QLatin1Char('\n'))));
        QVERIFY(typing.closed);
        QCOMPARE(window.CommonDialog1->fileName(), fileName.arg(folder));
        QCOMPARE(m_played, QStringList());
        QVERIFY(!Module1::MidiPlayer.deviceOpen);
        QCOMPARE(recorder.events, QStringList());
        QVERIFY2(otherWindowsShown(window).isEmpty(),
                 qPrintable(otherWindowsShown(window).join(QLatin1Char('\n'))));
    }

    void missingPictureTurnsTheBackWhiteAndKeepsThePicture_data()
    {
        addMissingNameRows(QStringLiteral(".jpg"));
    }

    void missingPictureTurnsTheBackWhiteAndKeepsThePicture()
    {
        QFETCH(QString, typed);
        QFETCH(QString, fileName);
        testsupport::GameRecorder recorder;
        // The dialog is expected to open in this folder, so it must exist before kuva_Click. mkdir
        // also returns false for a folder that is already there, so each row needs a fresh program
        // folder.
        QVERIFY(QDir(recorder.programFolder()).mkdir(QStringLiteral("taustat")));
        frmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // A colour other than white, so that the white found at the end is a real change.
        window.setBackColor(0x00306090);
        // The key changes when the picture is replaced, so an equal key afterwards means the old
        // picture was kept. The null check makes sure there was one to keep.
        const qint64 pictureBefore = window.picture().cacheKey();
        QVERIFY(!window.picture().isNull());
        QString folder;
        testsupport::TypedName typing;
        whenDialogOpens<QFileDialog>([&](QFileDialog *shown) {
            folder = shown->directory().absolutePath();
            typing = typeNameAndReturn(shown, typed.arg(folder));
        });

        window.kuva_Click();

        QVERIFY2(typing.otherWindows.isEmpty(), qPrintable(typing.otherWindows.join(QLatin1Char('\n'))));
        QVERIFY(typing.closed);
        QCOMPARE(folder, QDir(recorder.programFolder()).filePath(QStringLiteral("taustat")));
        QCOMPARE(window.CommonDialog1->fileName(), fileName.arg(folder));
        QCOMPARE(window.backColor(), kWhite);
        QCOMPARE(window.picture().cacheKey(), pictureBefore);
        QCOMPARE(recorder.events, QStringList());
        QVERIFY2(otherWindowsShown(window).isEmpty(),
                 qPrintable(otherWindowsShown(window).join(QLatin1Char('\n'))));
    }

private:
    QStringList m_played;
};

QTEST_MAIN(TypedFileNameTest)
#include "tst_typedfilename.moc"

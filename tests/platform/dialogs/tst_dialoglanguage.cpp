// Qt's Finnish translation for the open-file and colour dialogs: read when the
// first dialog opens, not at start-up, whatever the user's locale is. The
// tests run in the order written: once installed, the translation stays for
// the run, so those that need none come first.
#include "game/frmMain.h"
#include "platform/dialogs/CommonDialog.h"
#include "platform/dialogs/DialogLanguage.h"
#include "support/DialogDriver.h"
#include "support/GameRecorder.h"
#include "support/WavFile.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

using testsupport::textsShownIn;
using testsupport::whenDialogOpens;

namespace {

const QString kFileName = QStringLiteral("qtbase_fi.qm");

QString qtTranslation()
{
    return QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath)).filePath(kFileName);
}

// Opens the real dialog through the component, reads what it shows and
// cancels it.
QStringList textsOfDialog(bool colour)
{
    // The show calls return only when the dialog has closed, so the reading and closing are
    // arranged before each call. The lambda fills texts by reference, which works because the
    // dialog is gone before this function returns.
    platform::CommonDialog dialog;
    QStringList texts;
    if (colour) {
        whenDialogOpens<QColorDialog>([&texts](QColorDialog *shown) {
            texts = textsShownIn(shown);
            shown->reject();
        });
        dialog.showColor(nullptr);
    } else {
        dialog.setInitDir(QDir::tempPath());
        dialog.setFilter(QStringLiteral("Midi tiedostot (*.mid)|*.mid"));
        whenDialogOpens<QFileDialog>([&texts](QFileDialog *shown) {
            texts = textsShownIn(shown);
            shown->reject();
        });
        dialog.showOpen(nullptr);
    }
    return texts;
}

} // namespace

class DialogLanguageTest : public QObject
{
    Q_OBJECT

    // What lies where the translation is looked for.
    enum Found { Nothing, Bytes, StartOfQtsOwn, Folder };

protected:
    // Sees the application's events before their receivers do. Qt passes a language change on to
    // the windows too, so only the one addressed to the application is counted; otherwise one
    // translator would count several times. Returning false lets every event go on its way.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Installing a translator tells the application so.
        if (watched == QCoreApplication::instance() && event->type() == QEvent::LanguageChange)
            ++m_languageChanges;
        return false;
    }

private slots:
    // The filter has to be in place before the first test, since a translator installed earlier
    // would go uncounted.
    void initTestCase() { QCoreApplication::instance()->installEventFilter(this); }

    // Runs after each data row, even a failed or skipped one, so the next does not look in a
    // temporary folder that has been deleted.
    void cleanup() { platform::dialoglanguage::setFolder(QString()); }

    void startUpInstallsNoTranslation()
    {
        testsupport::GameRecorder recorder;
        frmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QCOMPARE(m_languageChanges, 0);
        QVERIFY(!platform::dialoglanguage::installed());
        // With no translator that knows the text, translate gives its source text back, so English
        // here confirms the two checks above by another way.
        QCOMPARE(QCoreApplication::translate("QColorDialog", "Select Color"), QStringLiteral("Select Color"));
    }

    void unusableTranslationLeavesTheDialogsInEnglish_data()
    {
        QTest::addColumn<int>("what");
        QTest::addColumn<QByteArray>("bytes");

        // The bytes column counts only for the rows marked Bytes. The other rows leave it empty:
        // the cut-short one fills it in the test, the rest write no file.
        QTest::newRow("no file") << int(Nothing) << QByteArray();
        QTest::newRow("empty file") << int(Bytes) << QByteArray();
        // The length is given because the data holds zero bytes: without it the array would end at
        // the first one, after 5 bytes instead of 16.
        QTest::newRow("not a translation") << int(Bytes) << QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16);
        QTest::newRow("cut short") << int(StartOfQtsOwn) << QByteArray();
        QTest::newRow("a folder of that name") << int(Folder) << QByteArray();
    }

    void unusableTranslationLeavesTheDialogsInEnglish()
    {
        QFETCH(int, what);
        QFETCH(QByteArray, bytes);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString file = folder.filePath(kFileName);
        if (what == StartOfQtsOwn) {
            QFile real(qtTranslation());
            if (!real.open(QIODevice::ReadOnly))
                QSKIP("Qt's Finnish translation is not installed");
            // Keeps the genuine beginning and drops the rest, so a look at the start of the file
            // alone would not reveal the damage. Of 300 bytes, 100 are kept.
            bytes = real.read(real.size() / 3);
        }
        if (what == Bytes || what == StartOfQtsOwn)
            QVERIFY(testsupport::writeFile(file, bytes));
        if (what == Folder)
            QVERIFY(QDir(folder.path()).mkdir(kFileName));
        // Set only when the file or folder is in place, and before any dialog opens, as that is
        // when the translation is read.
        platform::dialoglanguage::setFolder(folder.path());

        // Both dialogs are opened before anything is checked, so the second one also shows that a
        // failed attempt by the first left nothing installed.
        const QStringList colourTexts = textsOfDialog(true);
        const QStringList openTexts = textsOfDialog(false);

        QVERIFY2(colourTexts.contains(QStringLiteral("Select Color")),
                 qPrintable(colourTexts.join(QLatin1Char('|'))));
        QVERIFY2(openTexts.contains(QStringLiteral("Look in:")),
                 qPrintable(openTexts.join(QLatin1Char('|'))));
        // The count is never set back between tests, so this zero also depends on no earlier test
        // having installed a translation.
        QCOMPARE(m_languageChanges, 0);
        QVERIFY(!platform::dialoglanguage::installed());
    }

    void firstDialogSpeaksFinnish_data()
    {
        QTest::addColumn<bool>("colour");
        QTest::addColumn<QByteArray>("context");
        QTest::addColumn<QByteArray>("english");

        QTest::newRow("open-file dialog: title") << false << QByteArray("QFileDialog") << QByteArray("Open");
        QTest::newRow("open-file dialog: folder")
            << false << QByteArray("QFileDialog") << QByteArray("Look in:");
        QTest::newRow("open-file dialog: file name")
            << false << QByteArray("QFileDialog") << QByteArray("File &name:");
        QTest::newRow("open-file dialog: file type")
            << false << QByteArray("QFileDialog") << QByteArray("Files of type:");
        // The ampersand marks the shortcut letter and is part of the text looked up, so this
        // button and the title "Open" are two separate entries.
        QTest::newRow("open-file dialog: open") << false << QByteArray("QFileDialog") << QByteArray("&Open");
        QTest::newRow("open-file dialog: cancel")
            << false << QByteArray("QPlatformTheme") << QByteArray("Cancel");
        QTest::newRow("colour dialog: title")
            << true << QByteArray("QColorDialog") << QByteArray("Select Color");
        QTest::newRow("colour dialog: basic colours")
            << true << QByteArray("QColorDialog") << QByteArray("&Basic colors");
        QTest::newRow("colour dialog: hue") << true << QByteArray("QColorDialog") << QByteArray("Hu&e:");
        // The standard buttons take their texts from the platform theme's context, not from the
        // dialog's own. Looked up under QColorDialog, the word would not be found.
        QTest::newRow("colour dialog: cancel")
            << true << QByteArray("QPlatformTheme") << QByteArray("Cancel");
    }

    void firstDialogSpeaksFinnish()
    {
        QFETCH(bool, colour);
        QFETCH(QByteArray, context);
        QFETCH(QByteArray, english);
        if (!QFileInfo(qtTranslation()).isFile())
            QSKIP("Qt's Finnish translation is not installed");
        // Loaded but never installed, so it supplies the expected text without sending a language
        // change or translating the dialogs itself.
        QTranslator reference;
        QVERIFY(reference.load(qtTranslation()));
        const QString finnish = reference.translate(context.constData(), english.constData());
        // An empty result means that the file lacks the text. One equal to the English would make
        // the two checks on the dialog contradict each other.
        QVERIFY2(!finnish.isEmpty() && finnish != QString::fromUtf8(english), qPrintable(finnish));

        const QStringList texts = textsOfDialog(colour);

        QVERIFY2(texts.contains(finnish), qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY2(!texts.contains(QString::fromUtf8(english)), qPrintable(texts.join(QLatin1Char('|'))));
        // Holds for every row: the first dialog installs the translation, and the later ones find
        // it there and leave the count at 1.
        QVERIFY(platform::dialoglanguage::installed());
        // Installed once, by the first dialog of the run.
        QCOMPARE(m_languageChanges, 1);
    }

private:
    int m_languageChanges = 0;
};

int main(int argc, char *argv[])
{
    // The game's dialogs are Finnish whatever the user's language is.
    qputenv("LANGUAGE", "en");
    // The environment is set before the application is built, because Qt takes its locale from
    // there. With an English or neutral locale, Finnish texts can come only from the component.
    qputenv("LC_ALL", "C.UTF-8");
    QApplication app(argc, argv);
    DialogLanguageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dialoglanguage.moc"

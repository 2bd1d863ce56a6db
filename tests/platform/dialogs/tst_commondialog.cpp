/*
 * Checks that CommonDialog hands its properties to the colour and open-file dialogs and takes back
 * a choice but not a cancel. The show calls block until the dialog closes, so whenDialogOpens is
 * given a function beforehand that inspects the open dialog and then accepts or rejects it. The
 * last test uses answer functions instead, which decide the outcome without a dialog to drive.
 * Those functions are static and shared by all CommonDialog objects.
 */
#include "platform/dialogs/CommonDialog.h"
#include "support/DialogDriver.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using testsupport::typeNameAndReturn;
using testsupport::whenDialogOpens;

// The real Qt dialogs behind the component, driven through their widgets.
class CommonDialogTest : public QObject
{
    Q_OBJECT

private slots:
    // An answer function set by one row would still be in place for the next, so both are cleared
    // first; otherwise the real dialogs would not open.
    void init()
    {
        platform::CommonDialog::setOpenAnswer({});
        platform::CommonDialog::setColorAnswer({});
    }

    // The flag decides only what the dialog starts on. With flags 0 the stored colour is passed
    // over and the dialog starts on black.
    void colourDialogOpensOnTheCurrentColourOnlyWithRgbInit_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QColor>("opensOn");

        QTest::newRow("flags 1: the current colour") << 1 << QColor(0x12, 0x34, 0x56);
        QTest::newRow("flags 0: black") << 0 << QColor(Qt::black);
    }

    void colourDialogOpensOnTheCurrentColourOnlyWithRgbInit()
    {
        QFETCH(int, flags);
        QFETCH(QColor, opensOn);
        platform::CommonDialog dialog;
        // A ColorValue keeps red in the lowest byte: 0x00563412 is red 0x12, green 0x34 and blue
        // 0x56, the QColor in the first row.
        dialog.setColor(0x00563412);
        dialog.setFlags(flags);
        QColor seen;
        whenDialogOpens<QColorDialog>([&seen](QColorDialog *shown) {
            seen = shown->currentColor();
            shown->reject();
        });

        QVERIFY(!dialog.showColor(nullptr));

        QCOMPARE(seen, opensOn);
    }

    void colourDialogKeepsAChosenColourAndIgnoresACancel_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<platform::ColorValue>("colourAfter");

        QTest::newRow("chosen") << true << platform::ColorValue{0x00A0B0C0};
        QTest::newRow("cancelled") << false << platform::ColorValue{0x00010203};
    }

    void colourDialogKeepsAChosenColourAndIgnoresACancel()
    {
        QFETCH(bool, accept);
        QFETCH(platform::ColorValue, colourAfter);
        platform::CommonDialog dialog;
        dialog.setColor(0x00010203);
        dialog.setFlags(platform::CommonDialog::CC_RGBINIT);
        whenDialogOpens<QColorDialog>([accept](QColorDialog *shown) {
            // The colour is changed in both rows, so the cancelled one shows that a colour picked
            // and then rejected is dropped. Accepted, C0, B0, A0 is stored as 0x00A0B0C0 with its
            // bytes in reverse order.
            shown->setCurrentColor(QColor(0xC0, 0xB0, 0xA0));
            accept ? shown->accept() : shown->reject();
        });

        QCOMPARE(dialog.showColor(nullptr), accept);

        QCOMPARE(dialog.color(), colourAfter);
        QCOMPARE(dialog.flags(), platform::CommonDialog::CC_RGBINIT);
    }

    void openDialogShowsTheFolderAndFilterAndKeepsAChoice_data()
    {
        // "%1" stands for the dialog's folder; an empty name is a cancel.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("fileNameAfter");

        QTest::newRow("chosen") << "%1/meri.jpg"
                                << "%1/meri.jpg";
        QTest::newRow("missing file typed") << "%1/puuttuu.jpg"
                                            << "%1/puuttuu.jpg";
        QTest::newRow("missing name typed without a folder") << "ei ole.jpg"
                                                             << "%1/ei ole.jpg";
        QTest::newRow("file in a missing folder typed") << "%1/ei kansiota/kuva.jpg"
                                                        << "%1/ei kansiota/kuva.jpg";
        // The blank is the name set before the dialog opens, so a cancel must leave it alone.
        QTest::newRow("cancelled") << QString() << " ";
    }

    void openDialogShowsTheFolderAndFilterAndKeepsAChoice()
    {
        QFETCH(QString, typed);
        QFETCH(QString, fileNameAfter);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        // The path has blanks, a Finnish letter and two levels, so mkpath is used to create both
        // at once.
        const QString folder = root.filePath(QStringLiteral("ohjelma kansio ä/taustat"));
        QVERIFY(QDir().mkpath(folder));
        // Only meri.jpg exists; the other typed names have no file behind them and must be
        // accepted all the same.
        QFile touch(QDir(folder).filePath(QStringLiteral("meri.jpg")));
        QVERIFY(touch.open(QIODevice::WriteOnly));
        touch.close();
        const bool accept = !typed.isEmpty();

        platform::CommonDialog dialog;
        dialog.setInitDir(folder);
        dialog.setFilter(QStringLiteral("Kuva tiedostot (*.jpg)|*.jpg"));
        dialog.setFileName(QStringLiteral(" "));
        QString shownFolder;
        QStringList shownFilters;
        // Starts at the opposite value, so the later AcceptOpen can only have come from the
        // dialog.
        QFileDialog::AcceptMode shownMode = QFileDialog::AcceptSave;
        testsupport::TypedName typing;
        whenDialogOpens<QFileDialog>([&](QFileDialog *shown) {
            shownFolder = shown->directory().absolutePath();
            shownFilters = shown->nameFilters();
            shownMode = shown->acceptMode();
            if (accept)
                typing = typeNameAndReturn(shown, typed.arg(folder));
            else
                shown->reject();
        });

        const bool chosen = dialog.showOpen(nullptr);

        QVERIFY2(typing.otherWindows.isEmpty(), qPrintable(typing.otherWindows.join(QLatin1Char('\n'))));
        // On a cancel nothing is typed, and typing keeps its initial state, in which closed is
        // false.
        QCOMPARE(typing.closed, accept);
        QCOMPARE(chosen, accept);
        QCOMPARE(shownMode, QFileDialog::AcceptOpen);
        QCOMPARE(shownFolder, QDir(folder).absolutePath());
        // Of the filter "description|pattern" the dialog shows only the part before the bar, which
        // already holds the pattern in brackets.
        QCOMPARE(shownFilters, QStringList{QStringLiteral("Kuva tiedostot (*.jpg)")});
        QCOMPARE(dialog.fileName(), fileNameAfter.arg(folder));
        QCOMPARE(dialog.initDir(), folder);
    }

    void answerFunctionsSeeThePropertiesAndDecide_data()
    {
        QTest::addColumn<bool>("choose");

        QTest::newRow("chosen") << true;
        QTest::newRow("cancelled") << false;
    }

    // An answer function receives the dialog object and returns a value for a choice or nullopt
    // for a cancel. On nullopt the show call returns false, and the colour and file name set
    // earlier stay.
    void answerFunctionsSeeThePropertiesAndDecide()
    {
        QFETCH(bool, choose);
        platform::CommonDialog dialog;
        dialog.setFileName(QStringLiteral("vanha.mid"));
        dialog.setColor(0x00112233);
        dialog.setFlags(platform::CommonDialog::CC_RGBINIT);
        // Neither -1 here nor 0 for the colour is a value set on the dialog, so the comparisons
        // below fail if the answer function is not called.
        int seenFlags = -1;
        platform::ColorValue seenColour = 0;
        platform::CommonDialog::setColorAnswer(
            [&, choose](const platform::CommonDialog &shown) -> std::optional<platform::ColorValue> {
                seenFlags = shown.flags();
                seenColour = shown.color();
                return choose ? std::optional<platform::ColorValue>(0x00445566) : std::nullopt;
            });
        platform::CommonDialog::setOpenAnswer([choose](const platform::CommonDialog &) {
            return choose ? std::optional<QString>(QStringLiteral("/uusi.jpg")) : std::nullopt;
        });

        QCOMPARE(dialog.showColor(nullptr), choose);
        QCOMPARE(dialog.showOpen(nullptr), choose);

        QCOMPARE(seenFlags, platform::CommonDialog::CC_RGBINIT);
        QCOMPARE(seenColour, platform::ColorValue{0x00112233});
        QCOMPARE(dialog.color(),
                 choose ? platform::ColorValue{0x00445566} : platform::ColorValue{0x00112233});
        QCOMPARE(dialog.fileName(), choose ? QStringLiteral("/uusi.jpg") : QStringLiteral("vanha.mid"));
    }
};

QTEST_MAIN(CommonDialogTest)
#include "tst_commondialog.moc"

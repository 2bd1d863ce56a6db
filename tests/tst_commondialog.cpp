/*
 * Tests the common dialog component both through the real Qt dialogs and through the answer
 * functions that stand in for them. Showing a dialog blocks the caller, so a test first arms
 * whenDialogOpens, whose timer fires inside the dialog's own event loop, and only then calls
 * showColor or showOpen. The handler notes what the dialog shows and closes it, which lets the
 * call return and the checks after it run. The answer functions are shared by all dialogs, so init
 * clears them before each test.
 */
#include "platform/CommonDialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Waits for the modal dialog of type T that the code under test opens to
// become the active window, then lets the test look at it and close it, as a
// person would.
template <typename T> void whenDialogOpens(std::function<void(T *)> handle)
{
    // Has no parent and outlives this function, which returns before the dialog opens; it deletes
    // itself once the dialog has been found.
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, handle] {
        // With no modal widget, or one of another type, the cast gives null and the timer tries
        // again 10 ms later.
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        if (dialog != nullptr && dialog->isActiveWindow()) {
            // Stopped before the handler runs, because the handler may process events and a
            // further timeout would hand over the same dialog twice.
            poll->stop();
            poll->deleteLater();
            handle(dialog);
        }
    });
    poll->start(10);
}

// Types a name into the open-file dialog's file-name field and presses
// Return, as a person does. Returns whether that closed the dialog; one left
// open is cancelled so that the test fails instead of waiting for ever.
bool typeNameAndReturn(QFileDialog *dialog, const QString &name)
{
    auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (field != nullptr) {
        field->setFocus();
        // Selects whatever the field already holds, so that the typed name replaces it instead of
        // being added to it.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        // One key per character; keyClicks() takes ASCII only.
        for (const QChar character : name)
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(character), Qt::NoModifier);
        QTest::keyClick(field, Qt::Key_Return);
    }
    // Read before the reject() below, which would hide the dialog and make a refused name look
    // accepted. When the field was not found nothing was typed, so the dialog is still visible and
    // the result is false.
    const bool closed = !dialog->isVisible();
    if (!closed)
        dialog->reject();
    return closed;
}

} // namespace

// The real Qt dialogs behind the component, driven through their widgets.
class CommonDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // An empty function takes away any answer an earlier test left behind, so that the real
        // dialogs appear again.
        platform::CommonDialog::setOpenAnswer({});
        platform::CommonDialog::setColorAnswer({});
    }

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
        // Colour values hold blue, green and red from the high byte down: 0x00563412 is blue 0x56,
        // green 0x34, red 0x12, the QColor(0x12, 0x34, 0x56) of the first row.
        dialog.setColor(0x00563412);
        dialog.setFlags(flags);
        // Starts as an invalid colour, which equals neither expected one, so the comparison fails
        // if the handler never ran.
        QColor seen;
        whenDialogOpens<QColorDialog>([&seen](QColorDialog *shown) {
            seen = shown->currentColor();
            shown->reject();
        });

        // The handler cancels in both rows, so false is expected whatever the flags are.
        QVERIFY(!dialog.showColor(nullptr));

        QCOMPARE(seen, opensOn);
    }

    void colourDialogKeepsAChosenColourAndIgnoresACancel_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<platform::ColorValue>("colourAfter");

        // The handler picks red 0xC0, green 0xB0, blue 0xA0, which becomes 0x00A0B0C0 with red in
        // the lowest byte. After a cancel the colour set beforehand has to remain.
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
            shown->setCurrentColor(QColor(0xC0, 0xB0, 0xA0));
            accept ? shown->accept() : shown->reject();
        });

        QCOMPARE(dialog.showColor(nullptr), accept);

        QCOMPARE(dialog.color(), colourAfter);
        // The flags are input only: neither a choice nor a cancel may change them.
        QCOMPARE(dialog.flags(), platform::CommonDialog::CC_RGBINIT);
    }

    void openDialogShowsTheFolderAndFilterAndKeepsAChoice_data()
    {
        QTest::addColumn<bool>("accept");

        QTest::newRow("chosen") << true;
        QTest::newRow("cancelled") << false;
    }

    void openDialogShowsTheFolderAndFilterAndKeepsAChoice()
    {
        QFETCH(bool, accept);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        // The spaces and the "ä" check that such a path gets through the dialog both ways, as the
        // starting folder and as the typed name.
        const QString folder = root.filePath(QStringLiteral("ohjelma kansio ä/taustat"));
        QVERIFY(QDir().mkpath(folder));
        const QString file = QDir(folder).filePath(QStringLiteral("meri.jpg"));
        QFile touch(file);
        // Opening for writing creates an empty file, which is enough because only its path is
        // compared.
        QVERIFY(touch.open(QIODevice::WriteOnly));
        touch.close();

        platform::CommonDialog dialog;
        dialog.setInitDir(folder);
        // The description stands before the bar and the pattern after it; the dialog is expected
        // to list only the description as its one filter.
        dialog.setFilter(QStringLiteral("Kuva tiedostot (*.jpg)|*.jpg"));
        // A single space is a value the dialog would not produce by itself, so finding it again
        // after a cancel shows that the name was left alone.
        dialog.setFileName(QStringLiteral(" "));
        QString shownFolder;
        QStringList shownFilters;
        bool closedByReturn = false;
        whenDialogOpens<QFileDialog>([&, accept](QFileDialog *shown) {
            shownFolder = shown->directory().absolutePath();
            shownFilters = shown->nameFilters();
            if (accept)
                closedByReturn = typeNameAndReturn(shown, file);
            else
                shown->reject();
        });

        QCOMPARE(dialog.showOpen(nullptr), accept);
        // Tells a dialog closed by the Return key from one that typeNameAndReturn had to cancel;
        // in the cancelled row nothing is typed and the flag stays false.
        QCOMPARE(closedByReturn, accept);

        QCOMPARE(shownFolder, QDir(folder).absolutePath());
        QCOMPARE(shownFilters, QStringList{QStringLiteral("Kuva tiedostot (*.jpg)")});
        QCOMPARE(dialog.fileName(), accept ? file : QStringLiteral(" "));
        // The starting folder has to stay as it was set, even after a choice.
        QCOMPARE(dialog.initDir(), folder);
    }

    void answerFunctionsSeeThePropertiesAndDecide_data()
    {
        QTest::addColumn<bool>("choose");

        QTest::newRow("chosen") << true;
        QTest::newRow("cancelled") << false;
    }

    void answerFunctionsSeeThePropertiesAndDecide()
    {
        QFETCH(bool, choose);
        platform::CommonDialog dialog;
        dialog.setFileName(QStringLiteral("vanha.mid"));
        dialog.setColor(0x00112233);
        dialog.setFlags(platform::CommonDialog::CC_RGBINIT);
        // Neither this -1 nor the 0 below matches what the dialog is given, so an answer function
        // that was never called shows up in the checks.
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

        // No whenDialogOpens is armed here, so the answer functions alone must settle both calls;
        // a real dialog would wait with nobody to close it.
        QCOMPARE(dialog.showColor(nullptr), choose);
        QCOMPARE(dialog.showOpen(nullptr), choose);

        QCOMPARE(seenFlags, platform::CommonDialog::CC_RGBINIT);
        QCOMPARE(seenColour, platform::ColorValue{0x00112233});
        // An empty optional counts as a cancel: the call gives false and the old colour and file
        // name stay.
        QCOMPARE(dialog.color(),
                 choose ? platform::ColorValue{0x00445566} : platform::ColorValue{0x00112233});
        QCOMPARE(dialog.fileName(), choose ? QStringLiteral("/uusi.jpg") : QStringLiteral("vanha.mid"));
    }
};

QTEST_MAIN(CommonDialogTest)
#include "tst_commondialog.moc"

/*
 * Drives the about dialog from outside, by its object names, with real mouse and key events, and
 * checks its look, its closing and its single instance. Tests of looks build a frmAbout on the
 * stack, while tests of behaviour go through showAboutDialog and currentAboutDialog, which share
 * one dialog. Before a test, init points the message box, shell and program start hooks at
 * recorders, so that a test can compare what the dialog asked for. Afterwards cleanup closes the
 * windows, delivers their pending deletions and takes the hooks away, so the next test starts
 * without a dialog.
 */
#include "about/AboutConstants.h"
#include "about/AboutLauncher.h"
#include "about/AboutPictures.h"
#include "about/frmAbout.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/system/ProgramStart.h"
#include "platform/system/Registry.h"
#include "platform/system/ShellExecute.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
const QString kUnavailable = QStringLiteral("System Information Is Unavailable At This Time");

// Finds a descendant by its objectName and gives null when the name is absent or the widget is not
// a T. Callers use the result unchecked, so the names must match those the dialog sets.
template <typename T = QWidget> T *control(QWidget *dialog, const char *name)
{
    return dialog->findChild<T *>(QLatin1String(name));
}

// Null when there is no dialog or when it does not become active in time. Tests of focus and keys
// need the active window, because QApplication::focusWidget() belongs to it.
frmAbout *openActiveDialog()
{
    showAboutDialog();
    frmAbout *dialog = currentAboutDialog();
    if (dialog != nullptr && !QTest::qWaitForWindowActive(dialog))
        return nullptr;
    return dialog;
}
} // namespace

class AboutTest : public QObject
{
    Q_OBJECT

private:
    // Message boxes in the order shown, each as "title: text".
    QStringList m_messages;
    // Shell requests as "verb|file|parameters|directory|show"; an empty field leaves two bars side
    // by side.
    QStringList m_shellRequests;
    // The owner of the request at the same index in m_shellRequests.
    QList<QWidget *> m_shellOwners;

private slots:
    // Qt Test calls this before each test function and again before each data row, so no record is
    // carried from one row to the next.
    void init()
    {
        m_messages.clear();
        m_shellRequests.clear();
        m_shellOwners.clear();
        platform::setMessageBoxHook(
            [this](const QString &text, const QString &title) { m_messages << title + ": " + text; });
        platform::setShellExecuteHook([this](QWidget *owner, const QString &verb, const QString &file,
                                             const QString &parameters, const QString &directory,
                                             int show) -> std::intptr_t {
            m_shellOwners << owner;
            m_shellRequests << QStringList{verb, file, parameters, directory, QString::number(show)}.join(
                QLatin1Char('|'));
            // ShellExecute reports success by a value above 32, so 42 stands for a request that
            // went through.
            return 42;
        });
        // Refuses any program start, so no test here can launch a real tool.
        platform::setProgramStartHook([](const QString &, const QStringList &) { return false; });
        // Nothing registered: "Järjestelmätiedot" ends in the message.
        platform::setRegistryStore(platform::RegistryStore());
    }

    // Runs after the test function has returned, so dialogs built on its stack are already gone
    // and only those opened by showAboutDialog can still be here.
    void cleanup()
    {
        for (QWidget *window : QApplication::topLevelWidgets())
            window->close();
        // Closing a WA_DeleteOnClose window merely posts its deletion. No event loop is running
        // here to deliver it, so it is sent by hand before the check below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(currentAboutDialog() == nullptr);
        // The hooks capture this test object and must not outlive the test.
        platform::setMessageBoxHook({});
        platform::setShellExecuteHook({});
        platform::setProgramStartHook({});
        platform::setRegistryStore(std::nullopt);
    }

    void windowIsAFixedOwnerlessDialogAtItsPlace()
    {
        showAboutDialog();
        frmAbout *dialog = currentAboutDialog();
        QVERIFY(dialog != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));

        QCOMPARE(dialog->windowTitle(), QStringLiteral("Ohjelmasta"));
        // geometry() leaves out the window frame, so 382 by 219 is the inner area that the
        // controls are placed in.
        QCOMPARE(dialog->geometry(), QRect(236, 154, 382, 219));
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
        QCOMPARE(dialog->minimumSize(), QSize(382, 219));
        QCOMPARE(dialog->maximumSize(), QSize(382, 219));
        QVERIFY(dialog->parentWidget() == nullptr);
        QVERIFY(!dialog->isModal());
        QCOMPARE(dialog->windowModality(), Qt::NonModal);
        QCOMPARE(dialog->windowType(), Qt::Dialog);
        const Qt::WindowFlags flags = dialog->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
        QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
        // Makes the dialog count as a window that keeps the program running;
        // programRunsUntilTheDialogIsClosedToo depends on it.
        QVERIFY(dialog->testAttribute(Qt::WA_QuitOnClose));
    }

    // Places are relative to the dialog's inner area, as QWidget::geometry() gives them for a
    // child.
    void controlsSitAtTheirPlaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");

        QTest::newRow("Text1") << QStringLiteral("Text1") << QRect(64, 48, 305, 89);
        QTest::newRow("picIcon") << QStringLiteral("picIcon") << QRect(8, 8, 36, 36);
        QTest::newRow("cmdOK") << QStringLiteral("cmdOK") << QRect(270, 152, 97, 23);
        QTest::newRow("cmdSysInfo") << QStringLiteral("cmdSysInfo") << QRect(268, 184, 99, 23);
        QTest::newRow("Label2") << QStringLiteral("Label2") << QRect(80, 8, 273, 25);
        QTest::newRow("Label1") << QStringLiteral("Label1") << QRect(40, 160, 185, 25);
        QTest::newRow("lblWebsite") << QStringLiteral("lblWebsite") << QRect(40, 192, 195, 22);
        // Both lines start at (8, 144). The white one is 2 pixels high and covers columns 8 to
        // 377; the grey one is 1 high and covers 8 to 378. With grey on top, row 144 is grey and
        // row 145 white.
        QTest::newRow("Line1(0), white, 2 px") << QStringLiteral("Line1_0") << QRect(8, 144, 370, 2);
        QTest::newRow("Line1(1), grey, 1 px") << QStringLiteral("Line1_1") << QRect(8, 144, 371, 1);
    }

    // The dialog is not shown here, so the places must already hold when the constructor returns.
    void controlsSitAtTheirPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);

        frmAbout dialog;
        QWidget *widget = dialog.findChild<QWidget *>(name);
        QVERIFY(widget != nullptr);
        QCOMPARE(widget->geometry(), place);
    }

    void controlsShowTheirTexts()
    {
        frmAbout dialog;
        QCOMPARE(control<QPushButton>(&dialog, "cmdOK")->text(), QStringLiteral("OK"));
        QCOMPARE(control<QPushButton>(&dialog, "cmdSysInfo")->text(), QStringLiteral("Järjestelmätiedot"));
        QCOMPARE(control<QLabel>(&dialog, "Label2")->text(), QStringLiteral("Zorvanti") +
                                                                 QString(16, QLatin1Char(' ')) +
                                                                 QStringLiteral("ver  1.1/1999"));
        // The expected address and page come from the build settings, so other values there need
        // no change here.
        QCOMPARE(control<QLabel>(&dialog, "Label1")->text(),
                 QStringLiteral("E-mail ") + QString::fromUtf8(buildsettings::kContactEmail));
        QCOMPARE(control<QLabel>(&dialog, "lblWebsite")->text(), QString::fromUtf8(buildsettings::kHomePage));

        auto *text = control<QPlainTextEdit>(&dialog, "Text1");
        // The box shows line breaks, however the text ends its lines.
        QCOMPARE(text->toPlainText(),
                 about::description().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        // Read-only must still allow selecting, so that the user can copy the text.
        QVERIFY(text->isReadOnly());
        QVERIFY(text->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
        QCOMPARE(text->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }

    // The text ends with a line break too, so splitting nine lines at "\r\n" gives ten parts, the
    // tenth empty.
    void descriptionIsNineLinesEachEndedByCrLf()
    {
        const QString text = about::description();
        QVERIFY(text.endsWith(QStringLiteral("\r\n")));
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 10);
        QVERIFY(lines.last().isEmpty());
        for (qsizetype i = 0; i < 9; ++i) {
            QVERIFY2(!lines.at(i).trimmed().isEmpty(), qPrintable(QString::number(i)));
            // No lone carriage return or line feed may remain inside a line after the split at the
            // pair.
            QVERIFY(!lines.at(i).contains(QLatin1Char('\n')) && !lines.at(i).contains(QLatin1Char('\r')));
        }
        QVERIFY(lines.first().startsWith(QStringLiteral("Zorvanti")));
        QVERIFY(lines.at(8).contains(QStringLiteral("28.01.1999")));
    }

    void fontsAndColoursOfTheLabels()
    {
        frmAbout dialog;
        QCOMPARE(dialog.font().families().value(0), QStringLiteral("MS Sans Serif"));
        QCOMPARE(dialog.font().pointSizeF(), 8.25);
        // A child button must show the same size as the form's own font.
        QCOMPARE(control(&dialog, "cmdSysInfo")->font().pointSizeF(), 8.25);
        const QFont title = control(&dialog, "Label2")->font();
        QCOMPARE(title.families().value(0), QStringLiteral("MS Sans Serif"));
        QCOMPARE(title.pointSizeF(), 13.5);
        QCOMPARE(title.weight(), QFont::Normal);
        for (const char *name : {"Label1", "lblWebsite"}) {
            QWidget *label = control(&dialog, name);
            QCOMPARE(label->font().family(), QStringLiteral("Arial"));
            QCOMPARE(label->font().pointSizeF(), 9.75);
            // The comparison yields the expected value: true for lblWebsite and false for Label1.
            QCOMPARE(label->font().underline(), qstrcmp(name, "lblWebsite") == 0);
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 0, 255));
            // Without a background of their own the labels let the white window show through.
            QVERIFY(!label->autoFillBackground());
        }
    }

    // Reads single pixels from a grab of the shown dialog. The positions are logical ones, so they
    // match the image at a device pixel ratio of 1.
    void windowIsPaintedWhiteWithBandAndSeparator()
    {
        frmAbout dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QImage image = dialog.grab().toImage();
        const QColor white(Qt::white);
        QCOMPARE(image.pixelColor(2, 2), white);
        QCOMPARE(image.pixelColor(200, 215), white);
        // The title band: opaque, in the colour standing for the caption colour.
        QWidget *label2 = control(&dialog, "Label2");
        // Label2 covers (80, 8) to (352, 32), since QRect::bottomRight() is the last point inside.
        // One step in gives (351, 31), a spot in the band's corner, away from the text.
        const QPoint bandCorner = label2->geometry().bottomRight() - QPoint(1, 1);
        QCOMPARE(image.pixelColor(bandCorner), dialog.palette().color(QPalette::Highlight));
        // The separator: grey over white.
        QCOMPARE(image.pixelColor(100, 144), QColor(0x80, 0x80, 0x80));
        // The second row of the separator, where the white line is not covered by the grey one.
        QCOMPARE(image.pixelColor(100, 145), white);
        // Column 378 is the last of the grey line, 8 + 371 - 1, one past the end of the white
        // line. Column 379 is already the window's background.
        QCOMPARE(image.pixelColor(378, 144), QColor(0x80, 0x80, 0x80));
        QCOMPARE(image.pixelColor(379, 144), white);
        // The icon box keeps the ordinary face colour.
        auto *icon = control<QLabel>(&dialog, "picIcon");
        QVERIFY(icon->autoFillBackground());
        QCOMPARE(icon->palette().color(icon->backgroundRole()),
                 QApplication::palette().color(QPalette::Button));
        // Makes sure the comparison above means something: a box that had merely taken on the
        // window's white would fail here.
        QVERIFY(icon->palette().color(icon->backgroundRole()) != white);
    }

    // Uses files in a temporary folder, so both the found and the missing picture are tried
    // whatever resources the program holds.
    void picturesFallBackWhenMissing()
    {
        QTemporaryDir dir;
        QImage hand(32, 32, QImage::Format_ARGB32);
        hand.fill(Qt::black);
        const QString handFile = dir.filePath(QStringLiteral("hand.png"));
        QVERIFY(hand.save(handFile));
        const QCursor cursor = pointingHandCursor(handFile, QPoint(12, 1));
        QCOMPARE(cursor.shape(), Qt::BitmapCursor);
        QCOMPARE(cursor.hotSpot(), QPoint(12, 1));
        // A missing picture must give the system's own hand, not an empty cursor.
        QCOMPARE(pointingHandCursor(dir.filePath(QStringLiteral("none.png")), QPoint(12, 1)).shape(),
                 Qt::PointingHandCursor);

        const QString iconFile = dir.filePath(QStringLiteral("icon.ico"));
        // The format is named outright and needs Qt's ICO image plugin for writing as well as for
        // reading.
        QVERIFY(hand.save(iconFile, "ICO"));
        QVERIFY(programIcon(iconFile).availableSizes().contains(QSize(32, 32)));
        QVERIFY(programIcon(dir.filePath(QStringLiteral("none.ico"))).isNull());
    }

    // Accepts a build with or without the picture resources: the cursor is the bitmap or the
    // system's hand, and the icon box has a pixmap exactly when the icon resource exists.
    void linkHasPointingHandAndIconBoxTheIcon()
    {
        frmAbout dialog;
        const QCursor cursor = control(&dialog, "lblWebsite")->cursor();
        auto *icon = control<QLabel>(&dialog, "picIcon");
        if (QFile::exists(QStringLiteral(":/assets/hand.png"))) {
            QCOMPARE(cursor.shape(), Qt::BitmapCursor);
            QCOMPARE(cursor.hotSpot(), QPoint(12, 1));
        } else {
            QCOMPARE(cursor.shape(), Qt::PointingHandCursor);
        }
        QCOMPARE(!icon->pixmap().isNull(), QFile::exists(QStringLiteral(":/assets/icon.ico")));
    }

    void linkOpensTheHomePage()
    {
        frmAbout *dialog = openActiveDialog();
        QVERIFY(dialog != nullptr);
        // Label1 looks like the link, blue and in the same font, but a click on it must ask for
        // nothing.
        QTest::mouseClick(control(dialog, "Label1"), Qt::LeftButton);
        QCOMPARE(m_shellRequests, QStringList());

        QTest::mouseClick(control(dialog, "lblWebsite"), Qt::LeftButton);
        // After the page come empty parameters, an empty directory and the show value 1, hence the
        // three bars in a row.
        QCOMPARE(m_shellRequests,
                 QStringList{QStringLiteral("open|") + QString::fromUtf8(buildsettings::kHomePage) +
                             QStringLiteral("|||1")});
        QCOMPARE(m_shellOwners, QList<QWidget *>{dialog});
        // Following the link leaves the dialog open.
        QVERIFY(currentAboutDialog() == dialog);
    }

    // Starts on OK, takes four Tabs round the ring back to OK, then one step backwards to Text1.
    // This also shows that the read-only text box lets Tab out.
    void focusStartsOnOkAndTabVisitsTheFocusableControls()
    {
        frmAbout *dialog = openActiveDialog();
        QVERIFY(dialog != nullptr);
        QCOMPARE(QApplication::focusWidget(), control(dialog, "cmdOK"));
        const QStringList forward{QStringLiteral("picIcon"), QStringLiteral("cmdSysInfo"),
                                  QStringLiteral("Text1"), QStringLiteral("cmdOK")};
        for (const QString &name : forward) {
            // The key goes to the window, not to a widget, so Qt itself routes it to the control
            // that has the focus.
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), name);
        }
        QTest::keyClick(dialog->windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Text1"));
    }

    // Builds twelve rows, four controls by three keys. Esc closes from any of them; Return and
    // Enter close from all but cmdSysInfo, where they press that button.
    void keysCloseOrPressSysInfo_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("closes");

        const QStringList focusable{QStringLiteral("cmdOK"), QStringLiteral("picIcon"),
                                    QStringLiteral("cmdSysInfo"), QStringLiteral("Text1")};
        for (const QString &focus : focusable) {
            QTest::addRow("Esc on %s", qPrintable(focus)) << focus << int(Qt::Key_Escape) << true;
            const bool closes = focus != QLatin1String("cmdSysInfo");
            QTest::addRow("Return on %s", qPrintable(focus)) << focus << int(Qt::Key_Return) << closes;
            QTest::addRow("Enter on %s", qPrintable(focus)) << focus << int(Qt::Key_Enter) << closes;
        }
    }

    void keysCloseOrPressSysInfo()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(bool, closes);

        // The QPointer turns null when the dialog is destroyed, which is how the deletion is seen
        // below.
        QPointer<frmAbout> dialog = openActiveDialog();
        QVERIFY(dialog);
        dialog->findChild<QWidget *>(focus)->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);

        QTest::keyClick(dialog->windowHandle(), Qt::Key(key));
        // Completes a deletion that closing has only posted; without it the pointer could still be
        // set.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QCOMPARE(dialog.isNull(), closes);
        QCOMPARE(currentAboutDialog() == nullptr, closes);
        // A key that closes must not also press the system information button, and a key that
        // presses it must give exactly one message.
        QCOMPARE(m_messages,
                 closes ? QStringList() : QStringList{QStringLiteral("Zorvanti: ") + kUnavailable});
    }

    void okAndCloseBoxDestroyTheDialog_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("OK") << false;
        QTest::newRow("close box") << true;
    }

    void okAndCloseBoxDestroyTheDialog()
    {
        QFETCH(bool, closeBox);

        QPointer<frmAbout> dialog = openActiveDialog();
        QVERIFY(dialog);
        if (closeBox) {
            // Sent to the QWindow, where a close request from the window system arrives, so the
            // widget's own close handling runs. The event starts out as not accepted.
            QCloseEvent event;
            event.setAccepted(false);
            QCoreApplication::sendEvent(dialog->windowHandle(), &event);
        } else {
            QTest::mouseClick(control(dialog, "cmdOK"), Qt::LeftButton);
        }
        // Asked before the posted deletion is delivered: a closed dialog must stop being the
        // current one even while the object still exists.
        QVERIFY(currentAboutDialog() == nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(dialog.isNull());
        QCOMPARE(m_messages, QStringList());

        // After the old dialog is gone, a new request must open a visible one again; cleanup
        // closes it.
        showAboutDialog();
        QVERIFY(currentAboutDialog() != nullptr);
        QVERIFY(currentAboutDialog()->isVisible());
    }

    // The empty registry store from init leaves nothing to start, so the button leads to the
    // message, and the dialog stays open behind it.
    void sysInfoButtonShowsTheMessageWhenNothingIsRegistered()
    {
        frmAbout *dialog = openActiveDialog();
        QVERIFY(dialog != nullptr);
        QTest::mouseClick(control(dialog, "cmdSysInfo"), Qt::LeftButton);
        QCOMPARE(m_messages, QStringList{QStringLiteral("Zorvanti: ") + kUnavailable});
        QVERIFY(currentAboutDialog() == dialog);
    }

    void openingAgainBringsTheOneDialogToTheFront()
    {
        frmAbout *first = openActiveDialog();
        QVERIFY(first != nullptr);
        QWidget other;
        // Covers the dialog's whole area, columns 236 to 617 and rows 154 to 372, so the dialog
        // really has to come forward.
        other.setGeometry(200, 100, 500, 400);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));

        showAboutDialog();
        QCOMPARE(currentAboutDialog(), first);
        // Activation is answered by the window system later, so the check is repeated until it
        // holds or time runs out.
        QTRY_COMPARE(QApplication::activeWindow(), first);
        // Counts visible dialogs only; one that is closed and waiting for deletion would not
        // count.
        int dialogs = 0;
        for (QWidget *window : QApplication::topLevelWidgets())
            dialogs += qobject_cast<frmAbout *>(window) != nullptr && window->isVisible() ? 1 : 0;
        QCOMPARE(dialogs, 1);
    }

    void programRunsUntilTheDialogIsClosedToo()
    {
        QWidget mainWindow;
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
        showAboutDialog();
        QPointer<frmAbout> dialog = currentAboutDialog();
        QVERIFY(dialog);

        // Runs in the application's own loop, so the last-window rule applies.
        bool openAfterMainWindowClosed = false;
        // Fires once exec() runs. It closes the main window and looks again 100 ms later: had the
        // loop ended with the main window, the inner timer would not fire and the flag would stay
        // false. Closing does not destroy mainWindow, so it can remain the timers' context.
        QTimer::singleShot(0, &mainWindow, [&] {
            mainWindow.close();
            QTimer::singleShot(100, &mainWindow, [&] {
                openAfterMainWindowClosed = dialog && dialog->isVisible();
                // Closes the last window that counts, on which Qt ends the loop with 0.
                if (dialog)
                    control<QPushButton>(dialog, "cmdOK")->click();
            });
        });
        // If the loop does not end by itself, it is left after 5 seconds with 2, so the comparison
        // fails instead of the test hanging.
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(2); });
        guard.start(5000);

        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(openAfterMainWindowClosed);
    }
};

// QTEST_MAIN creates the application object and runs the private slots. The moc file is included
// below it because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(AboutTest)
#include "tst_about.moc"

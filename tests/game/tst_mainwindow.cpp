/*
 * Builds a real game window in every test and compares its widgets, menu, word board and score
 * fields with fixed expectations. A counting random source is installed before each test, so the
 * window starts on the word of slot 0 and the next new game gets slot 1. Each frmMain lives on the
 * test's own stack, so no widget state passes from one test to another. Tests of the start state
 * leave the window unshown and ask isHidden(), while those that press keys or check activation
 * first show it and wait until it is active.
 */
#include "about/AboutLauncher.h"
#include "about/frmAbout.h"
#include "game/ClientArea.h"
#include "game/frmMain.h"
#include "platform/forms/CircleShape.h"
#include "platform/forms/FormTimer.h"
#include "platform/forms/LetterKey.h"
#include "platform/forms/LineControl.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/PictureBox.h"
#include "platform/program/Random.h"

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

class MainWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The count restarts for each test, because the expected words depend on how many draws
        // have gone before. Draw k gives k / 326 plus a tiny amount, which keeps rounding from
        // dropping the product with 326 just below k. The largest value, 325 / 326, stays under 1.
        m_draws = 0;
        // Slot 0, then slot 1, 2, …: each draw is predictable.
        platform::setRandomSource([this] { return (m_draws++ % 326) / 326.0 + 1e-9; });
    }
    // The installed lambda captures this, so it is taken out again before the test object can go
    // away.
    void cleanup() { platform::setRandomSource({}); }

    void startStateShowsAnEmptyGallowsAndZeroScores()
    {
        frmMain window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Zorvanti   "));
        QCOMPARE(window.clientArea()->size(), QSize(705, 434));
        QCOMPARE(window.Label1->text(), QStringLiteral("0"));
        QCOMPARE(window.Label5->text(), QStringLiteral("0"));
        QCOMPARE(window.Label6->text(), QStringLiteral("Pelit"));
        QCOMPARE(window.Label2->text(), QStringLiteral("Voitot"));
        QCOMPARE(window.Label3->text(), QStringLiteral(" "));
        // isHidden() tells whether a widget was itself hidden. isVisible() would be false for
        // everything here, since the window is never shown, and so could not tell the gallows from
        // the missing body parts.
        QVERIFY(window.shpHead->isHidden());
        QVERIFY(window.Image3->isHidden());
        for (auto *line : window.lnBody)
            QVERIFY(line->isHidden());
        QVERIFY(!window.Line1->isHidden() && !window.Line2->isHidden() && !window.Line4->isHidden());
        QVERIFY(!window.Image1->isHidden() && !window.Image2->isHidden());

        // The time-limit panel is there but hidden, offering 10 seconds.
        for (QWidget *control :
             {static_cast<QWidget *>(window.Label4), static_cast<QWidget *>(window.Option1),
              static_cast<QWidget *>(window.Option2), static_cast<QWidget *>(window.Option3),
              static_cast<QWidget *>(window.Command2)})
            QVERIFY(control->isHidden());
        QCOMPARE(window.Label4->text(), QStringLiteral("10"));
        QVERIFY(window.Option1->isChecked());
        QVERIFY(!window.Option2->isChecked() && !window.Option3->isChecked());
        QCOMPARE(window.timeLimit.limit, QStringLiteral("10"));
        QCOMPARE(window.timeLimit.secondsLeft, 10);
        QVERIFY(!window.timeLimit.running);
        QVERIFY(!window.showWordOnLoss);

        // The timer already ticks every second although timeLimit.running is false, so an active
        // Timer1 does not mean that a time limit counts.
        QVERIFY(window.Timer1->isActive());
        QCOMPARE(window.Timer1->interval(), 1000);
        QCOMPARE(window.board.word, QStringLiteral("Aatami ja Eeva"));
        QVERIFY(!window.surface().printed().empty());
    }

    // The score boxes are white with a black frame over the background
    // picture, the timer box too once shown.
    void scoreBoxesAreWhiteWithABlackFrame()
    {
        frmMain window;
        // The timer box starts hidden, so it is shown explicitly to be drawn along with the other
        // two.
        window.Label4->show();
        // Behind them a colour that is not white.
        window.clientArea()->setPicture(QPixmap());
        window.clientArea()->setBackColor(0x0000FF);
        for (QLabel *box : {window.Label5, window.Label1, window.Label4}) {
            const QImage image = window.clientArea()->grab(box->geometry()).toImage();
            // The pixel positions below are taken from the image, so it must match the box pixel
            // for pixel. On a scaled display grab() returns a larger image and this check stops
            // the test first.
            QCOMPARE(image.size(), box->size());
            const int right = image.width() - 1;
            const int bottom = image.height() - 1;
            for (const QPoint edge : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom),
                                      QPoint(right, bottom), QPoint(right / 2, 0), QPoint(0, bottom / 2)})
                QCOMPARE(image.pixel(edge), qRgb(0, 0, 0));
            // Inside the frame, away from the text: white.
            for (const QPoint inside :
                 {QPoint(2, 2), QPoint(right - 2, 2), QPoint(2, bottom - 2), QPoint(right - 2, bottom - 2)})
                QCOMPARE(image.pixel(inside), qRgb(255, 255, 255));
        }
    }

    void menuStartsWithItsCheckMarksAndEverythingEnabled()
    {
        frmMain window;
        // The menu item's own state and that of the QAction behind it are both read, so the two
        // cannot drift apart unnoticed.
        QVERIFY(window.mnuoff->checked() && window.mnuoff->action()->isChecked());
        QVERIFY(!window.mnuon->checked() && !window.mnuon->action()->isChecked());
        QVERIFY(window.älänäytä->checked() && !window.näytäsana->checked());
        QVERIFY(!window.musa_on->checked() && !window.musa_off->checked());
        for (platform::MenuItem *item :
             {window.kuva, window.väri, window.mnuon, window.mnuoff, window.näytäsana, window.älänäytä,
              window.musa_on, window.musa_off, window.mnuFileNewGame, window.mnuFileExit, window.rop23})
            QVERIFY(item->enabled());
        QCOMPARE(window.mnuFileNewGame->action()->shortcut(), QKeySequence(Qt::Key_F1));
        QCOMPARE(window.mnuFileExit->action()->shortcut(), QKeySequence(Qt::Key_F2));
        QCOMPARE(window.rop23->action()->shortcut(), QKeySequence(Qt::Key_F12));
        QCOMPARE(window.väri->action()->text(), QStringLiteral("Väri"));
        QCOMPARE(window.näytäsana->action()->text(), QStringLiteral("Päällä"));
    }

    void lettersStandInOneRowBetweenTheRules()
    {
        frmMain window;
        const QString captions = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖ");
        for (int i = 0; i < 28; ++i) {
            platform::LetterKey *key = window.cmdLetter[static_cast<std::size_t>(i)];
            QCOMPARE(key->text(), QString(captions.at(i)));
            // Keys are 21 wide at a step of 24, which leaves gaps of 3. The last one, i = 27,
            // starts at 12 + 648 = 660 and ends at 680, inside the client width of 705.
            QCOMPARE(key->geometry(), QRect(12 + 24 * i, 392, 21, 21));
            QVERIFY(key->isEnabled());
            QCOMPARE(key->captionColor(), QColor(255, 0, 0));
            QCOMPARE(key->backColor(), QColor(255, 255, 255));
            // Arial 12 bold, or the face the system draws Arial with.
            QFont arial(QStringLiteral("Arial"));
            arial.setBold(true);
            QCOMPARE(QFontInfo(key->font()).family(), QFontInfo(arial).family());
            QCOMPARE(key->font().pointSizeF(), 12.0);
            QVERIFY(key->font().bold());
        }
        // The keys cover y = 392 to 412, so they lie between these two lines at 384 and 424.
        QCOMPARE(window.Line5->from().y(), 384);
        QCOMPARE(window.Line6->from().y(), 424);
    }

    void focusMovesThroughThePanelThenTheKeys()
    {
        frmMain window;
        // The next control in the chain that Tab can reach.
        auto next = [](QWidget *w) {
            // Visibility plays no part in this walk, which matters because the option panel is
            // hidden in a new window. The chain is circular, so the loop ends as long as one
            // widget in it accepts Tab.
            do
                w = w->nextInFocusChain();
            while ((w->focusPolicy() & Qt::TabFocus) == 0);
            return w;
        };
        QCOMPARE(next(window.Option1), window.Option2);
        QCOMPARE(next(window.Option2), window.Option3);
        QCOMPARE(next(window.Option3), window.Command2);
        QCOMPARE(next(window.Command2), window.cmdLetter[0]);
        QCOMPARE(next(window.cmdLetter[26]), window.cmdLetter[27]);
        QCOMPARE(window.Label1->focusPolicy(), Qt::NoFocus);
    }

    void newGameMidGameResetsBoardButNotCounts()
    {
        frmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The fields are set directly and the labels are left alone. The texts "3" and "2" checked
        // later therefore show that a new game writes the kept counts back to the labels.
        window.scoreboard.games = 3;
        window.scoreboard.wins = 2;
        window.cmdLetter[4]->setEnabled(false);
        window.cmdLetter[4]->setCaptionColor(Qt::gray);
        window.shpHead->show();
        window.Image3->show();
        window.lnBody[0]->show();
        window.Label3->setText(QStringLiteral("Mopo"));
        window.board.wrongGuesses = 2;

        QTest::keyClick(&window, Qt::Key_F1);

        // The constructor used draw 0, so F1 takes draw 1.
        QCOMPARE(window.board.word, QStringLiteral("Aamupala"));
        QCOMPARE(window.Label5->text(), QStringLiteral("3"));
        QCOMPARE(window.Label1->text(), QStringLiteral("2"));
        QCOMPARE(window.scoreboard.games, 3);
        QVERIFY(window.cmdLetter[4]->isEnabled());
        QCOMPARE(window.cmdLetter[4]->captionColor(), QColor(255, 0, 0));
        QVERIFY(window.shpHead->isHidden() && window.Image3->isHidden() && window.lnBody[0]->isHidden());
        QCOMPARE(window.Label3->text(), QStringLiteral(" "));
        QCOMPARE(window.board.wrongGuesses, 0);
        // Only the new word's underscores are on the surface: "Aamupala" has 8 letters.
        QCOMPARE(window.surface().printed().size(), std::size_t{8});
    }

    void f2ClosesTheWindow()
    {
        frmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_F2);
        // The window is a local object and close() just hides it, so it can still be asked here.
        QVERIFY(!window.isVisible());
    }

    // The About window has no owner; when it closes the keyboard is back on the game.
    void closingTheAboutWindowGivesTheKeyboardBack()
    {
        frmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.rop23_Click();
        frmAbout *about = currentAboutDialog();
        QVERIFY(about != nullptr);
        QVERIFY(QTest::qWaitForWindowActive(about));
        about->close();
        // Activation comes back from the window system through the event loop, so the comparison
        // is repeated until it holds or times out.
        QTRY_COMPARE(QApplication::activeWindow(), &window);
    }

private:
    // Number of draws since init(); the random source reads and advances it through this.
    int m_draws = 0;
};

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"

/*
 * Drives the game window through its time limit: switched on and off, counting down, running out,
 * and cut short by a win, a loss, a new game or a menu click. Each test makes a GameRecorder
 * before the window; it collects sounds and message boxes as strings in events, and its onEvent
 * hook can look at the window while one happens. The usual path is mnuon to switch the limit on,
 * Command2_Click to start, then Timer1_Timer called by hand for each second, so a countdown can be
 * checked without real waiting.
 */
#include "game/ClientArea.h"
#include "game/frmMain.h"
#include "platform/forms/FormTimer.h"
#include "platform/forms/LetterKey.h"
#include "platform/forms/MenuItem.h"
#include "support/GameRecorder.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using testsupport::clickLetter;
using testsupport::GameRecorder;

namespace {
// Makes the game draw the word "Mopo". The tests that guess letters or read the revealed word set
// this slot before they make the window.
constexpr int kMopo = 158;
// The time-out box as the recorder writes it. Tests compare it whole, so a change to the game's
// wording must be repeated here.
const QString kTimeOut = QStringLiteral("box:Aika loppui|Eikun uudelleen vaan rohkeasti !");

// Asks whether the control would show if the client area did. Only the F1 test shows the window;
// elsewhere a plain isVisible would be false for every control.
bool shown(const frmMain &window, const QWidget *control)
{
    return control->isVisibleTo(window.clientArea());
}

// With only some of the 28 keys showing, both this and keysHidden are false, so neither can stand
// in for the negation of the other.
bool keysShown(const frmMain &window)
{
    int visible = 0;
    for (auto *key : window.cmdLetter)
        visible += shown(window, key) ? 1 : 0;
    return visible == 28;
}

bool keysHidden(const frmMain &window)
{
    for (auto *key : window.cmdLetter)
        if (shown(window, key))
            return false;
    return true;
}

bool choicesShown(const frmMain &window)
{
    return shown(window, window.Option1) && shown(window, window.Option2) && shown(window, window.Option3) &&
           shown(window, window.Command2);
}
} // namespace

class TimedModeTest : public QObject
{
    Q_OBJECT

private slots:
    // Ten seconds give the ten texts "09" to "00"; twenty give "19" to "10" and then the same ten.
    // The starting "10" or "20" is left out, since it stands before the first tick.
    void countdownShowsLeadingZeroAndEndsAfterZero_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QStringList>("shownCounts");
        QStringList ten;
        for (int s = 9; s >= 0; --s)
            ten << QStringLiteral("0%1").arg(s);
        QStringList twenty;
        for (int s = 19; s >= 10; --s)
            twenty << QString::number(s);
        QTest::newRow("10 s") << 1 << ten;
        QTest::newRow("20 s") << 2 << twenty + ten;
    }

    void countdownShowsLeadingZeroAndEndsAfterZero()
    {
        QFETCH(int, choice);
        QFETCH(QStringList, shownCounts);
        GameRecorder recorder;
        recorder.drawSlot(kMopo);
        frmMain window;
        window.mnuon->click();
        if (choice == 2)
            window.Option2->click();
        const QString limit = choice == 2 ? QStringLiteral("20") : QStringLiteral("10");
        QCOMPARE(window.Label4->text(), limit);
        window.Command2_Click();
        // Starting changes neither the label nor the choices; that happens at the first tick. The
        // first-second tests below rest on this gap.
        QCOMPARE(window.Label4->text(), limit);
        QVERIFY(choicesShown(window));
        QStringList seen;
        for (int i = 0; i < shownCounts.size(); ++i) {
            window.Timer1_Timer();
            seen << window.Label4->text();
        }
        QCOMPARE(seen, shownCounts);
        QVERIFY(!choicesShown(window));
        QVERIFY(!window.mnuon->enabled() && !window.mnuoff->enabled());
        QVERIFY(recorder.events.isEmpty());

        QString labelAtBox;
        // The hook runs before Timer1_Timer returns, so it catches the "00" that the limit
        // replaces afterwards.
        recorder.onEvent = [&](const QString &event) {
            if (event == kTimeOut)
                labelAtBox = window.Label4->text();
        };
        // "00" is not yet the end: it takes one more tick, the eleventh or twenty-first, to end
        // the game.
        window.Timer1_Timer();
        QCOMPARE(recorder.events, (QStringList{QStringLiteral("sound:ok.wav"), kTimeOut}));
        QCOMPARE(labelAtBox, QStringLiteral("00"));
        QCOMPARE(window.Label4->text(), limit);
        QCOMPARE(window.scoreboard.games, 1);
        QCOMPARE(window.scoreboard.wins, 0);
        QVERIFY(!window.timeLimit.running);
        QVERIFY(choicesShown(window) && keysHidden(window));
        QVERIFY(window.mnuon->enabled() && window.mnuoff->enabled());
        // The choice stays for later games.
        QCOMPARE(window.Option2->isChecked(), choice == 2);
    }

    // The timer acts only while a countdown runs; the rest of the time it
    // must not wake the program every second.
    void theTimerSleepsUnlessACountdownRuns()
    {
        GameRecorder recorder;
        recorder.drawSlot(kMopo);
        frmMain window;
        // Eleven ticks of 50 ms take about 550 ms, well inside the 3000 ms allowed below.
        window.Timer1->setInterval(50);
        QTRY_VERIFY_WITH_TIMEOUT(!window.Timer1->isArmed(), 1000);
        // isActive stays true while isArmed is false, so isActive cannot tell whether a countdown
        // runs.
        QVERIFY(window.Timer1->isActive());

        window.mnuon->click();
        QVERIFY(!window.Timer1->isArmed());
        window.Command2_Click();
        QVERIFY(window.Timer1->isArmed());
        // Ten ticks count down, the eleventh times out, and the timer sleeps again.
        QTRY_VERIFY_WITH_TIMEOUT(recorder.events.contains(kTimeOut), 3000);
        QVERIFY(!window.timeLimit.running);
        QTRY_VERIFY_WITH_TIMEOUT(!window.Timer1->isArmed(), 1000);
        QCOMPARE(window.scoreboard.games, 1);
    }

    void menuStatesFollowTheThreeStates()
    {
        GameRecorder recorder;
        frmMain window;
        // Off.
        QVERIFY(window.mnuoff->checked() && !window.mnuon->checked());
        QVERIFY(window.mnuFileNewGame->enabled() && keysShown(window) && !shown(window, window.Label4));
        // On, waiting for "Aloita".
        window.mnuon->click();
        QVERIFY(window.mnuon->checked() && !window.mnuoff->checked());
        QVERIFY(window.mnuon->enabled() && window.mnuoff->enabled());
        QVERIFY(!window.mnuFileNewGame->enabled());
        QVERIFY(shown(window, window.Label4) && choicesShown(window) && keysHidden(window));
        QVERIFY(!window.timeLimit.running);
        // Counting.
        window.Command2_Click();
        QVERIFY(window.timeLimit.running && keysShown(window));
        // The menus and choices lock at this tick, not at the start, whereas the letter keys are
        // back as soon as Command2_Click returns.
        window.Timer1_Timer();
        QVERIFY(!window.mnuon->enabled() && !window.mnuoff->enabled() && !window.mnuFileNewGame->enabled());
        QVERIFY(shown(window, window.Label4) && !choicesShown(window));
        QVERIFY(window.mnuon->checked());
        // Other items stay usable.
        QVERIFY(window.näytäsana->enabled() && window.kuva->enabled() && window.rop23->enabled());
    }

    // Clicking mnuon clears the counts only if the limit was off, while mnuoff clears them even
    // when it is already off. The scoreboard is written directly here, so the labels show the new
    // numbers only after a click refreshes them.
    void countsResetWhenSwitchingOnFromOffAndOnEveryOff()
    {
        GameRecorder recorder;
        frmMain window;
        window.scoreboard = {2, 5};
        window.mnuon->click();
        QCOMPARE(window.Label1->text(), QStringLiteral("0"));
        QCOMPARE(window.Label5->text(), QStringLiteral("0"));
        window.scoreboard = {2, 5};
        window.mnuon->click();
        QCOMPARE(window.Label1->text(), QStringLiteral("2"));
        QCOMPARE(window.Label5->text(), QStringLiteral("5"));
        window.mnuoff->click();
        QCOMPARE(window.Label1->text(), QStringLiteral("0"));
        QCOMPARE(window.Label5->text(), QStringLiteral("0"));
        window.scoreboard = {1, 1};
        window.mnuoff->click();
        QCOMPARE(window.scoreboard.wins + window.scoreboard.games, 0);
        QVERIFY(!shown(window, window.Label4) && keysShown(window) && window.mnuFileNewGame->enabled());
    }

    // M, O and P uncover all of "Mopo", because O fills two cells. None of B to G is in the word,
    // so those six guesses lose.
    void winOrLossDuringCountdownStopsIt_data()
    {
        QTest::addColumn<QString>("guesses");
        QTest::addColumn<int>("wins");
        QTest::newRow("win") << QStringLiteral("MOP") << 1;
        QTest::newRow("loss") << QStringLiteral("BCDEFG") << 0;
    }

    void winOrLossDuringCountdownStopsIt()
    {
        QFETCH(QString, guesses);
        QFETCH(int, wins);
        GameRecorder recorder;
        recorder.drawSlot(kMopo);
        frmMain window;
        window.mnuon->click();
        window.Option3->click();
        window.Command2_Click();
        window.Timer1_Timer();
        window.Timer1_Timer();
        QCOMPARE(window.Label4->text(), QStringLiteral("28"));
        QString label4AtBox;
        recorder.onEvent = [&](const QString &event) {
            if (event.startsWith(QStringLiteral("box:")))
                label4AtBox = window.Label4->text();
        };
        for (QChar letter : guesses)
            clickLetter(window, letter);
        // A win or loss puts the limit back before its box opens; at a time-out the label still
        // reads "00" then.
        QCOMPARE(label4AtBox, QStringLiteral("30"));
        QVERIFY(!window.timeLimit.running);
        QCOMPARE(window.timeLimit.secondsLeft, 30);
        QVERIFY(choicesShown(window) && keysHidden(window));
        QVERIFY(window.mnuon->enabled() && window.mnuoff->enabled());
        QCOMPARE(window.scoreboard.games, 1);
        QCOMPARE(window.scoreboard.wins, wins);
        // Later ticks change nothing until "Aloita".
        window.Timer1_Timer();
        QCOMPARE(window.Label4->text(), QStringLiteral("30"));
    }

    // With näytäsana clicked, the eleventh tick puts the word in Label3, then plays the sound, and
    // has set the label to a single blank by the time it returns. A check after the tick would see
    // only the blank, hence the hook.
    void timeOutShowsTheWordBeforeItsSound()
    {
        GameRecorder recorder;
        recorder.drawSlot(kMopo);
        frmMain window;
        window.näytäsana->click();
        window.mnuon->click();
        window.Command2_Click();
        QString label3AtSound;
        recorder.onEvent = [&](const QString &event) {
            if (event == QStringLiteral("sound:ok.wav"))
                label3AtSound = window.Label3->text();
        };
        for (int i = 0; i < 11; ++i)
            window.Timer1_Timer();
        QCOMPARE(label3AtSound, QStringLiteral("Mopo"));
        QCOMPARE(window.Label3->text(), QStringLiteral(" "));
    }

    // Until the first tick the choices still respond. Picking 30 changes the running count, so the
    // tick shows 29, but the stored limit stays "10" and a new game counts from 10 again.
    void limitChoiceDuringFirstSecondChangesCountNotLimit()
    {
        GameRecorder recorder;
        frmMain window;
        window.mnuon->click();
        window.Command2_Click();
        window.Option3->click();
        window.Timer1_Timer();
        QCOMPARE(window.Label4->text(), QStringLiteral("29"));
        QCOMPARE(window.timeLimit.limit, QStringLiteral("10"));
        window.mnuFileNewGame_Click();
        QCOMPARE(window.timeLimit.secondsLeft, 10);
    }

    void offDuringFirstSecondStopsTheCountdown()
    {
        GameRecorder recorder;
        frmMain window;
        window.mnuon->click();
        window.Command2_Click();
        window.mnuoff->click();
        QVERIFY(!window.timeLimit.running);
        // A 10-second countdown left running would time out at the eleventh tick, so twelve ticks
        // without an event prove that it stopped.
        for (int i = 0; i < 12; ++i)
            window.Timer1_Timer();
        QVERIFY(recorder.events.isEmpty());
        QVERIFY(window.mnuon->enabled() && window.mnuoff->enabled());
        QVERIFY(window.mnuoff->checked());
        QVERIFY(!shown(window, window.Label4) && keysShown(window));
    }

    // A second mnuon click before the first tick leads back to waiting: the limit stays on, the
    // label shows the full count, and a new start is needed.
    void onDuringFirstSecondStopsTheCountdown()
    {
        GameRecorder recorder;
        frmMain window;
        window.mnuon->click();
        window.Command2_Click();
        window.mnuon->click();
        QVERIFY(!window.timeLimit.running);
        for (int i = 0; i < 12; ++i)
            window.Timer1_Timer();
        QVERIFY(recorder.events.isEmpty());
        QVERIFY(window.mnuon->enabled() && window.mnuoff->enabled());
        QVERIFY(window.mnuon->checked());
        QCOMPARE(window.Label4->text(), QStringLiteral("10"));
        QVERIFY(choicesShown(window) && keysHidden(window));
        // The next "Aloita" starts a countdown as usual.
        window.Command2_Click();
        QVERIFY(window.timeLimit.running && keysShown(window));
        window.Timer1_Timer();
        QCOMPARE(window.Label4->text(), QStringLiteral("09"));
    }

    void newGameDuringCountdownRestartsTheFullLimit()
    {
        GameRecorder recorder;
        frmMain window;
        window.mnuon->click();
        window.Command2_Click();
        for (int i = 0; i < 4; ++i)
            window.Timer1_Timer();
        // The menu item is disabled while the limit is on, so the handler is called directly. Four
        // ticks have brought the count to 6; the next shows "09", not "05", and no new
        // Command2_Click is needed.
        window.mnuFileNewGame_Click();
        QVERIFY(window.timeLimit.running);
        window.Timer1_Timer();
        QCOMPARE(window.Label4->text(), QStringLiteral("09"));
    }

    void f1IsDisabledWhileTheLimitIsOn()
    {
        GameRecorder recorder;
        frmMain window;
        window.show();
        // Without an active window the key press might reach nothing, and the comparison would
        // then pass without having tried F1.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.mnuon->click();
        const QString before = window.board.word;
        recorder.drawSlot(kMopo);
        QTest::keyClick(&window, Qt::Key_F1);
        QCOMPARE(window.board.word, before);
    }
};

QTEST_MAIN(TimedModeTest)
#include "tst_timedmode.moc"

/*
 * Plays whole games by clicking letters on a frmMain and checks the sounds, message boxes, keys,
 * gallows pieces and score labels that follow. A GameRecorder logs sounds and boxes as strings in
 * one list, so their order can be compared. The click that decides a game also starts the next one
 * before it returns, so what stood on screen at the result box can only be seen from the
 * recorder's onEvent callback. A test that depends on the word sets the recorder's slot before it
 * builds the window, because building it already starts the first game.
 */
#include "game/ClientArea.h"
#include "game/frmMain.h"
#include "platform/forms/CircleShape.h"
#include "platform/forms/LetterKey.h"
#include "platform/forms/LineControl.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/PictureBox.h"
#include "support/GameRecorder.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using testsupport::clickLetter;
using testsupport::GameRecorder;

namespace {
// The word holds O twice, so the three guesses M, O and P complete it, while B, C, D, E, F, G and
// Z all miss.
constexpr int kMopo = 158;       // "Mopo"
constexpr int kAatamiJaEeva = 0; // "Aatami ja Eeva"
constexpr int kRekkaAuto = 157;  // "Rekka-Auto"
const QString kWin = QStringLiteral("box: Onneksi olkoon! |Taisi olla aika helppo !");
const QString kLoss = QStringLiteral("box:Sorry vaan !|Ei ihan onnistunut,kokeileppa uudelleen !");

// Callers use the result without a null check, so the letter must be the caption of one of the
// keys.
platform::LetterKey *keyFor(frmMain &window, QChar letter)
{
    for (platform::LetterKey *key : window.cmdLetter)
        if (key->text() == QString(letter))
            return key;
    return nullptr;
}

// How many of the six pieces are on show: the head (with its face) counts as one.
int visiblePieces(const frmMain &window)
{
    // isVisibleTo asks whether the piece would show if the client area did, so the count works on
    // a window that was never shown.
    int pieces = window.shpHead->isVisibleTo(window.clientArea()) ? 1 : 0;
    for (auto *line : window.lnBody)
        pieces += line->isVisibleTo(window.clientArea()) ? 1 : 0;
    return pieces;
}
} // namespace

class GameFlowTest : public QObject
{
    Q_OBJECT

private slots:
    void oneClick_data()
    {
        QTest::addColumn<QString>("guesses");
        QTest::addColumn<QStringList>("expectedLastEvents");
        QTest::addColumn<bool>("keyGreyed");
        QTest::addColumn<int>("pieces");
        QTest::newRow("right letter, word not complete")
            << QStringLiteral("M") << QStringList{QStringLiteral("sound:done.wav")} << true << 0;
        // The key is expected enabled again although it was just clicked, because the next game
        // has begun by the time the click returns.
        QTest::newRow("right letter completes the word")
            << QStringLiteral("MOP")
            << QStringList{QStringLiteral("sound:done.wav"), QStringLiteral("sound:voitit.wav"), kWin}
            << false << 0;
        QTest::newRow("wrong letter before the sixth")
            << QStringLiteral("Z") << QStringList{QStringLiteral("sound:done.wav")} << true << 1;
        // Six misses draw six pieces, yet 0 are expected: the next game has already cleared the
        // figure.
        QTest::newRow("sixth wrong letter")
            << QStringLiteral("BCDEFG")
            << QStringList{QStringLiteral("sound:done.wav"), QStringLiteral("sound:end.wav"), kLoss} << false
            << 0;
    }

    void oneClick()
    {
        QFETCH(QString, guesses);
        QFETCH(QStringList, expectedLastEvents);
        QFETCH(bool, keyGreyed);
        QFETCH(int, pieces);
        GameRecorder recorder;
        recorder.drawSlot(kMopo);
        frmMain window;
        for (QChar letter : guesses)
            clickLetter(window, letter);
        // Only the tail is compared: "MOP" logs five events and its row names the last three,
        // leaving out the sounds of M and O.
        QCOMPARE(recorder.events.mid(recorder.events.size() - expectedLastEvents.size()), expectedLastEvents);
        platform::LetterKey *last = keyFor(window, guesses.back());
        QCOMPARE(!last->isEnabled(), keyGreyed);
        // A usable key has a pure red caption; a greyed one must have any other colour.
        QCOMPARE(last->captionColor() != QColor(255, 0, 0), keyGreyed);
        QCOMPARE(visiblePieces(window), pieces);
    }

    void correctGuessGreysOnlyTheClickedKey()
    {
        GameRecorder recorder;
        recorder.drawSlot(kMopo);
        frmMain window;
        clickLetter(window, QLatin1Char('O'));
        for (platform::LetterKey *key : window.cmdLetter) {
            const bool clicked = key->text() == QStringLiteral("O");
            QCOMPARE(key->isEnabled(), !clicked);
        }
        // Positions in shown count from 1, so the two O's of "Mopo" are at 2 and 4.
        QCOMPARE(window.board.shown[2], QStringLiteral("O"));
        QCOMPARE(window.board.shown[4], QStringLiteral("O"));
    }

    void piecesAppearInOrder()
    {
        GameRecorder recorder;
        recorder.drawSlot(kMopo);
        frmMain window;
        QWidget *area = window.clientArea();
        clickLetter(window, QLatin1Char('B'));
        QVERIFY(window.shpHead->isVisibleTo(area) && window.Image3->isVisibleTo(area));
        QVERIFY(!window.lnBody[0]->isVisibleTo(area));
        const QString wrong = QStringLiteral("CDEF");
        for (int i = 0; i < 4; ++i) {
            clickLetter(window, wrong.at(i));
            QVERIFY(window.lnBody[static_cast<std::size_t>(i)]->isVisibleTo(area));
            // The head is already there from B, so after C (i = 0) two pieces show and after F (i
            // = 3) five.
            QCOMPARE(visiblePieces(window), i + 2);
        }
        // The sixth piece is visible behind the loss box.
        bool wholeFigureBehindBox = false;
        // The callback runs while the sixth click is still being handled; once that click returns,
        // no piece is left to look at.
        recorder.onEvent = [&](const QString &event) {
            if (event == kLoss)
                wholeFigureBehindBox = visiblePieces(window) == 6 && window.lnBody[4]->isVisibleTo(area);
        };
        clickLetter(window, QLatin1Char('G'));
        QVERIFY(wholeFigureBehindBox);
        QCOMPARE(visiblePieces(window), 0);
    }

    void theFigureStopsAtItsSixthPiece()
    {
        GameRecorder recorder;
        frmMain window;
        QList<bool> lost;
        for (int i = 0; i < 8; ++i)
            lost << window.AddGallowsPiece();
        // The sixth piece reports the loss, and two further calls repeat that answer without
        // raising the count above 6.
        QCOMPARE(lost, (QList<bool>{false, false, false, false, false, true, true, true}));
        QCOMPARE(window.board.wrongGuesses, std::int16_t(6));
        QCOMPARE(visiblePieces(window), 6);
    }

    void aGuessWhileTheResultBoxIsOpenIsRefused_data()
    {
        QTest::addColumn<QString>("guesses");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("wrongAtBox");
        QTest::newRow("seventh wrong guess after a loss") << QStringLiteral("BCDEFG") << kLoss << 6;
        QTest::newRow("guess after a win") << QStringLiteral("MOP") << kWin << 0;
    }

    // The late guess is made from inside the callback, so it reaches the window while the deciding
    // click is still in progress. It must leave no event, no new piece and no greyed key.
    void aGuessWhileTheResultBoxIsOpenIsRefused()
    {
        QFETCH(QString, guesses);
        QFETCH(QString, box);
        QFETCH(int, wrongAtBox);
        GameRecorder recorder;
        recorder.drawSlot(kMopo);
        frmMain window;
        bool lateGuessMade = false;
        QStringList eventsOfLateGuess;
        // Neither row expects -1, so a callback that never ran cannot pass for a refused guess.
        int piecesAfterLateGuess = -1;
        bool lateKeyEnabled = false;
        recorder.onEvent = [&](const QString &event) {
            if (event != box || lateGuessMade)
                return;
            // Set before the click, so that a second result box raised by the late guess would not
            // lead to yet another guess.
            lateGuessMade = true;
            const qsizetype before = recorder.events.size();
            clickLetter(window, QLatin1Char('Z'));
            eventsOfLateGuess = recorder.events.mid(before);
            piecesAfterLateGuess = visiblePieces(window);
            lateKeyEnabled = keyFor(window, QLatin1Char('Z'))->isEnabled();
        };
        for (QChar letter : guesses)
            clickLetter(window, letter);
        QVERIFY(lateGuessMade);
        QCOMPARE(eventsOfLateGuess, QStringList());
        QCOMPARE(piecesAfterLateGuess, wrongAtBox);
        QVERIFY(lateKeyEnabled);
        QCOMPARE(recorder.events.count(box), 1);
        // One decided game, counted once: the late guess must not end it a second time.
        QCOMPARE(window.scoreboard.games, 1);
        // The next game takes guesses again.
        clickLetter(window, QLatin1Char('Z'));
        // After the loss row this also shows that the six earlier misses were not carried over.
        QCOMPARE(window.board.wrongGuesses, std::int16_t(1));
    }

    // Five misses leave the figure one piece short of a loss, so the game must still be open for
    // the winning letters.
    void fiveWrongGuessesThenTheLastLetterWins()
    {
        GameRecorder recorder;
        recorder.drawSlot(kMopo);
        frmMain window;
        for (QChar letter : QStringLiteral("BCDEF"))
            clickLetter(window, letter);
        for (QChar letter : QStringLiteral("MOP"))
            clickLetter(window, letter);
        QVERIFY(recorder.events.contains(kWin));
        QVERIFY(!recorder.events.contains(kLoss));
        QCOMPARE(window.scoreboard.wins, 1);
    }

    void winCountsAppearWithTheNextGame()
    {
        GameRecorder recorder;
        recorder.drawSlot(kMopo);
        frmMain window;
        QStringList boxesAtBox;
        recorder.onEvent = [&](const QString &event) {
            if (event.startsWith(QStringLiteral("box:")))
                boxesAtBox << window.Label5->text() << window.Label1->text();
        };
        for (QChar letter : QStringLiteral("MOP"))
            clickLetter(window, letter);
        // Exactly two entries also means that exactly one box appeared; both labels still show the
        // old counts at that moment.
        QCOMPARE(boxesAtBox, (QStringList{QStringLiteral("0"), QStringLiteral("0")}));
        QCOMPARE(window.Label5->text(), QStringLiteral("1"));
        QCOMPARE(window.Label1->text(), QStringLiteral("1"));
        // The whole list is compared, so neither building the window nor starting the next game
        // may log a sound or box.
        QCOMPARE(recorder.events,
                 (QStringList{QStringLiteral("sound:done.wav"), QStringLiteral("sound:done.wav"),
                              QStringLiteral("sound:done.wav"), QStringLiteral("sound:voitit.wav"), kWin}));
    }

    void lossShowsTheWordOnlyAfterTheLossSound_data()
    {
        QTest::addColumn<bool>("showWord");
        QTest::newRow("word display on") << true;
        QTest::newRow("word display off") << false;
    }

    // Label3 is noted at each event, which shows when the word appears: still blank at the loss
    // sound, filled in by the time of the box if the display is on.
    void lossShowsTheWordOnlyAfterTheLossSound()
    {
        QFETCH(bool, showWord);
        GameRecorder recorder;
        recorder.drawSlot(kAatamiJaEeva);
        frmMain window;
        if (showWord)
            window.näytäsana->click();
        QStringList label3;
        recorder.onEvent = [&](const QString &event) {
            label3 << event + QStringLiteral("=") + window.Label3->text();
        };
        // E is left out because "Aatami ja Eeva" contains it; these six letters all miss.
        for (QChar letter : QStringLiteral("BCDFGH"))
            clickLetter(window, letter);
        const QString shownAtBox = showWord ? QStringLiteral("Aatami ja Eeva") : QStringLiteral(" ");
        QCOMPARE(label3.mid(label3.size() - 2),
                 (QStringList{QStringLiteral("sound:end.wav= "), kLoss + QStringLiteral("=") + shownAtBox}));
        // The next game blanks it and shows the new counts.
        QCOMPARE(window.Label3->text(), QStringLiteral(" "));
        // After a loss Label5 goes up and Label1 stays, so the first counts games and the second
        // wins.
        QCOMPARE(window.Label5->text(), QStringLiteral("1"));
        QCOMPARE(window.Label1->text(), QStringLiteral("0"));
    }

    void winNeverShowsTheWord()
    {
        GameRecorder recorder;
        recorder.drawSlot(kRekkaAuto);
        frmMain window;
        window.näytäsana->click();
        // Starts out null, which differs from the expected blank, so the comparison also fails if
        // no win box came.
        QString label3AtBox;
        recorder.onEvent = [&](const QString &event) {
            if (event == kWin)
                label3AtBox = window.Label3->text();
        };
        // Seven guesses are enough for "Rekka-Auto": repeated letters open together and the hyphen
        // needs no guess.
        for (QChar letter : QStringLiteral("REKAUTO"))
            clickLetter(window, letter);
        QCOMPARE(label3AtBox, QStringLiteral(" "));
    }

    void wordDisplayItemsSwapTheirCheckMarks()
    {
        GameRecorder recorder;
        frmMain window;
        // Triggering a checkable action flips its mark by itself, so the item's own state and the
        // action's are both checked to see that they stay in step.
        window.näytäsana->action()->trigger();
        QVERIFY(window.showWordOnLoss);
        QVERIFY(window.näytäsana->checked() && window.näytäsana->action()->isChecked());
        QVERIFY(!window.älänäytä->checked() && !window.älänäytä->action()->isChecked());
        // Choosing the checked item again keeps it checked.
        window.näytäsana->action()->trigger();
        QVERIFY(window.näytäsana->action()->isChecked());
        window.älänäytä->action()->trigger();
        QVERIFY(!window.showWordOnLoss);
        QVERIFY(window.älänäytä->action()->isChecked() && !window.näytäsana->action()->isChecked());
    }

    void gameEndWithTimeLimitOnRearmsThePanel()
    {
        GameRecorder recorder;
        recorder.drawSlot(kMopo);
        frmMain window;
        // The limit is switched on before Command2_Click starts the timed game; the win must then
        // stop the clock, bring Command2 back and hide the letter keys, with the counts still
        // updated.
        window.mnuon->click();
        window.Command2_Click();
        for (QChar letter : QStringLiteral("MOP"))
            clickLetter(window, letter);
        QVERIFY(!window.timeLimit.running);
        QVERIFY(window.Command2->isVisibleTo(window.clientArea()));
        QVERIFY(!window.cmdLetter[0]->isVisibleTo(window.clientArea()));
        QCOMPARE(window.Label1->text(), QStringLiteral("1"));
        QCOMPARE(window.Label5->text(), QStringLiteral("1"));
    }

    void missingVoiceFolderPlaysSilentlyAndGoesOn()
    {
        GameRecorder recorder;
        recorder.drawSlot(kMopo);
        // Removed before the window is built, so the game never has the sound files at hand.
        QDir(recorder.programFolder() + QStringLiteral("/voice")).removeRecursively();
        frmMain window;
        for (QChar letter : QStringLiteral("MOP"))
            clickLetter(window, letter);
        // The same three guesses log four sounds when the folder is there; here only the box
        // remains, and the game is still won.
        QCOMPARE(recorder.events, QStringList{kWin});
    }
};

QTEST_MAIN(GameFlowTest)
#include "tst_gameflow.moc"

#include "game/GameTexts.h"
#include "game/frmMain.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/forms/FormTimer.h"
#include "platform/forms/LetterKey.h"
#include "platform/forms/MenuItem.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {
// The countdown as the time box shows it: a leading "0" below 10.
QString countText(int seconds)
{
    return seconds < 10 ? QStringLiteral("0") + QString::number(seconds) : QString::number(seconds);
}
} // namespace

void frmMain::tuo_näkyviin()
{
    Label4->show();
    Option1->show();
    Option2->show();
    Option3->show();
    Command2->show();
}

void frmMain::Piilota()
{
    Label4->hide();
    Option1->hide();
    Option2->hide();
    Option3->hide();
    Command2->hide();
}

void frmMain::piilota_nappulat()
{
    for (platform::LetterKey *key : cmdLetter)
        key->hide();
}

void frmMain::näytä_nappulat()
{
    for (platform::LetterKey *key : cmdLetter)
        key->show();
}

void frmMain::mnuon_Click()
{
    if (!mnuon->checked()) {
        scoreboard.wins = 0;
        scoreboard.games = 0;
    }
    mnuoff->setChecked(false);
    mnuon->setChecked(true);
    tuo_näkyviin();
    mnuFileNewGame->setEnabled(false);
    piilota_nappulat();
    // A countdown already under way stops too: with the keys hidden the player could do
    // nothing but wait for the game to be lost on time.
    timeLimit.running = false;
    mnuFileNewGame_Click();
}

void frmMain::mnuoff_Click()
{
    scoreboard.games = 0;
    mnuoff->setChecked(true);
    mnuon->setChecked(false);
    Piilota();
    näytä_nappulat();
    mnuFileNewGame->setEnabled(true);
    scoreboard.wins = 0;
    // Switching the limit off also stops a countdown already under way, or
    // it would go on and lose the game on time with the limit off.
    timeLimit.running = false;
    mnuFileNewGame_Click();
}

void frmMain::Option1_Click()
{
    timeLimit.secondsLeft = 10;
    Label4->setText(QStringLiteral("10"));
}

void frmMain::Option2_Click()
{
    timeLimit.secondsLeft = 20;
    Label4->setText(QStringLiteral("20"));
}

void frmMain::Option3_Click()
{
    timeLimit.secondsLeft = 30;
    Label4->setText(QStringLiteral("30"));
}

void frmMain::Command2_Click()
{
    timeLimit.running = true;
    Timer1->wake();
    timeLimit.limit = Label4->text();
    näytä_nappulat();
    mnuFileNewGame_Click();
}

void frmMain::Timer1_Timer()
{
    if (!timeLimit.running)
        return;
    Option1->hide();
    Option2->hide();
    Option3->hide();
    Command2->hide();
    keepFocusOnShownControl();
    mnuoff->setEnabled(false);
    mnuon->setEnabled(false);
    timeLimit.secondsLeft -= 1;
    if (timeLimit.secondsLeft == -1)
        timeOutSequence();
    Label4->setText(countText(timeLimit.secondsLeft));
}

void frmMain::timeOutSequence()
{
    m_decided = true;
    timeLimit.secondsLeft = timeLimit.limit.toInt();
    timeLimit.running = false;
    if (showWordOnLoss)
        Label3->setText(board.word);
    playSound(QString::fromUtf8(texts::kTimeOutSound));
    emit gameDecided();
    platform::messageBox(this, QString::fromUtf8(texts::kTimeOutText),
                         QString::fromUtf8(texts::kTimeOutTitle));
    scoreboard.games += 1;
    tuo_näkyviin();
    piilota_nappulat();
    mnuoff->setEnabled(true);
    mnuon->setEnabled(true);
    mnuFileNewGame_Click();
}

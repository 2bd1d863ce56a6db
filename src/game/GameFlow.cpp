/*
 * Carries a guess from the letter key to the end of the round. A miss adds a piece to the figure;
 * a full figure leads to the loss sequence and a completed board to the win sequence. Both mark
 * the round as decided and stop the clock before showing their message box, count the result once
 * the box returns, then hand over to one of two menu handlers according to the check mark of
 * mnuon.
 */
#include "game/GameTexts.h"
#include "game/MainWindowLayout.h"
#include "game/frmMain.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/forms/CircleShape.h"
#include "platform/forms/LetterKey.h"
#include "platform/forms/LineControl.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/PictureBox.h"
#include "platform/program/ProgramFolder.h"
#include "words/PlaySoundFile.h"

#include <QLabel>

namespace {
QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

// Wrong guesses that complete the figure and lose the game.
constexpr std::int16_t kFigurePieces = 6;
} // namespace

void frmMain::playSound(const QString &relativePath)
{
    modZorvanti::PlaySoundFile(platform::programPath(relativePath));
}

void frmMain::cmdLetter_Click(int Index)
{
    // A decided game takes no more guesses, whatever brings one while its
    // result box is still open.
    if (m_decided)
        return;
    playSound(utf8(texts::kClickSound));
    platform::LetterKey *key = cmdLetter.at(static_cast<std::size_t>(Index));
    const QString letter = key->text();
    const bool found = RevealLetter(letter);
    // The short circuit matters: AddGallowsPiece changes the figure, so it must run only after a
    // miss.
    const bool lost = !found && AddGallowsPiece();
    emit letterGuessed(letter, found);
    if (lost) {
        lossSequence();
        return;
    }
    if (!board.complete) {
        key->setCaptionColor(platform::toQColor(platform::systemColorValue(platform::COLOR_GRAYTEXT)));
        key->setEnabled(false);
        return;
    }
    winSequence();
}

bool frmMain::AddGallowsPiece()
{
    // The figure is whole: there is no further piece to show.
    if (board.wrongGuesses >= kFigurePieces)
        return true;
    if (board.wrongGuesses == 0) {
        shpHead->show();
        Image3->show();
    } else {
        // The head and face took the first miss, so misses 2 to 6 show lnBody 0 to 4.
        lnBody.at(static_cast<std::size_t>(board.wrongGuesses - 1))->show();
    }
    board.wrongGuesses = static_cast<std::int16_t>(board.wrongGuesses + 1);
    emit boardChanged();
    // Compared after the increment: the sixth miss goes from 5 to 6 and returns true at once.
    return board.wrongGuesses == kFigurePieces;
}

void frmMain::lossSequence()
{
    // Set before the message box opens, so that cmdLetter_Click turns away guesses arriving
    // meanwhile.
    m_decided = true;
    // The limit is kept as text, "60" giving 60; text that is no number gives 0.
    timeLimit.secondsLeft = timeLimit.limit.toInt();
    timeLimit.running = false;
    Label4->setText(timeLimit.limit);
    playSound(utf8(texts::kLossSound));
    if (showWordOnLoss)
        Label3->setText(board.word);
    emit gameDecided();
    platform::messageBox(this, utf8(texts::kLossText), utf8(texts::kLossTitle));
    scoreboard.games += 1;
    mnuoff->setEnabled(true);
    mnuon->setEnabled(true);
    if (mnuon->checked())
        mnuon_Click();
    else
        mnuFileNewGame_Click();
}

void frmMain::winSequence()
{
    m_decided = true;
    timeLimit.secondsLeft = timeLimit.limit.toInt();
    timeLimit.running = false;
    Label4->setText(timeLimit.limit);
    playSound(utf8(texts::kWinSound));
    emit gameDecided();
    platform::messageBox(this, utf8(texts::kWinText), utf8(texts::kWinTitle));
    // A win raises both counts, whereas a loss raises games alone.
    scoreboard.wins += 1;
    scoreboard.games += 1;
    mnuoff->setEnabled(true);
    mnuon->setEnabled(true);
    if (mnuon->checked())
        mnuon_Click();
    else
        mnuFileNewGame_Click();
}

void frmMain::näytäsana_Click()
{
    näytäsana->setChecked(true);
    älänäytä->setChecked(false);
    showWordOnLoss = true;
}

void frmMain::älänäytä_Click()
{
    älänäytä->setChecked(true);
    näytäsana->setChecked(false);
    showWordOnLoss = false;
}

#pragma once

#include <QList>
#include <QRect>
#include <QString>

struct WordBoard;

namespace platform {
class TextCanvas;
}

// The painted parts of the game as text a screen reader can speak.
namespace accessible {

// The figure has six pieces; the sixth wrong guess loses the game.
constexpr int kFigurePieces = 6;

// The board as the player sees it: a "_" for each hidden letter, the letters
// found so far, dashes as "-", one token per character separated by spaces,
// and a " / " where the phrase has a space. For example "_ _ A / _ -".
QString boardReading(const WordBoard &board);

// Where each character of boardReading() lies, in client-area pixels: a
// letter or a dash on its cell, a separator in the gap between the cells on
// either side of it (no wider than a line, at the end of the first cell when
// the board wraps there).
QList<QRect> boardCharacterPlaces(const WordBoard &board, const platform::TextCanvas &canvas);

// place cut into count equal slices from left to right, for a reading that is
// not printed character by character.
QList<QRect> slices(const QRect &place, int count);

// Wrong guesses so far out of six, for example "3 / 6".
QString figureReading(int wrongGuesses);

// Where the board is printed, in client-area pixels: the union of its cells.
QRect boardPlace(const WordBoard &board, const platform::TextCanvas &canvas);

// Where the figure hangs, in client-area pixels: the head and the limbs.
QRect figurePlace();

// What is said after a guess of letter: "oikein, A: _ _ A _ _" with the
// board when it was in the word, "väärin, 3 / 6" with the figure when not.
QString guessAnnouncement(const QString &letter, bool found, const WordBoard &board);

// What is said when a game starts: the number of letters to find and the
// scores, for example "uusi sana, 5 kirjainta. Pelit 3, Voitot 1".
QString newGameAnnouncement(const WordBoard &board, int games, int wins);

} // namespace accessible

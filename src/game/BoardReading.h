#pragma once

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

// Wrong guesses so far out of six, for example "3 / 6".
QString figureReading(int wrongGuesses);

// Where the board is printed, in client-area pixels: the union of its cells.
QRect boardPlace(const WordBoard &board, const platform::TextCanvas &canvas);

// Where the figure hangs, in client-area pixels: the head and the limbs.
QRect figurePlace();

} // namespace accessible

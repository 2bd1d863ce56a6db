/*
 * Builds strings and rectangles for accessibility from the board state and layout constants,
 * keeping nothing between calls. Text grows in two levels, tokens into words and words into the
 * phrase; rectangles grow by uniting cells or limbs.
 */
#include "game/BoardReading.h"

#include "game/MainWindowLayout.h"
#include "game/WordBoard.h"
#include "platform/TextCanvas.h"

#include <QStringList>

#include <algorithm>

namespace accessible {

QString boardReading(const WordBoard &board)
{
    QStringList words;
    QStringList tokens;
    // Board positions count from 1 to length; index 0 is not read.
    for (int i = 1; i <= board.length; ++i) {
        const QString &letter = board.letters[static_cast<std::size_t>(i)];
        if (letter == QLatin1String(" ")) {
            // Spaces only separate; a leading, trailing or doubled one says nothing.
            if (!tokens.isEmpty())
                words.append(tokens.join(QLatin1Char(' ')));
            tokens.clear();
            continue;
        }
        const QString &shown = board.shown[static_cast<std::size_t>(i)];
        if (wordboard::isLetterPosition(letter))
            tokens.append(shown.isEmpty() ? QStringLiteral("_") : shown);
        else
            tokens.append(letter);
    }
    // The last word has no space after it to close it, so it is added here.
    if (!tokens.isEmpty())
        words.append(tokens.join(QLatin1Char(' ')));
    return words.join(QLatin1String(" / "));
}

QString figureReading(int wrongGuesses)
{
    return QStringLiteral("%1 / %2").arg(wrongGuesses).arg(kFigurePieces);
}

QRect boardPlace(const WordBoard &board, const platform::TextCanvas &canvas)
{
    const QString sample = QStringLiteral("X");
    const int cellWidth = wordboard::roundHalfEven(canvas.textWidth(sample));
    const int cellHeight = wordboard::roundHalfEven(canvas.textHeight(sample));
    // Uniting with a null rectangle gives the other one, so a board of length 0 returns a null
    // rectangle.
    QRect place;
    for (int i = 1; i <= board.length; ++i) {
        const auto at = static_cast<std::size_t>(i);
        place |= QRect(board.charX[at], board.charY[at], cellWidth, cellHeight);
    }
    return place;
}

QRect figurePlace()
{
    QRect place = layout::kHead;
    for (const layout::BodyLine &piece : layout::kBody) {
        // Corners in the wrong order would make an invalid rectangle, so they are sorted: a limb
        // from (10, 20) to (4, 30) covers x 4 to 10 and y 20 to 30.
        place |=
            QRect(QPoint(std::min(piece.from.x(), piece.to.x()), std::min(piece.from.y(), piece.to.y())),
                  QPoint(std::max(piece.from.x(), piece.to.x()), std::max(piece.from.y(), piece.to.y())));
    }
    return place;
}

} // namespace accessible

/*
 * Turns the board and the figure into spoken text and into the rectangles where that text lies.
 * One walk over the board builds text and places together, so that a character offset in the
 * reading is also an index into the places; the public functions each take the half they need. The
 * announcements are put together from the same readings, so what is said after a guess agrees with
 * what can be read.
 */
#include "access/BoardReading.h"

#include "access/AccessibleNames.h"
#include "game/MainWindowLayout.h"
#include "game/WordBoard.h"
#include "platform/forms/TextCanvas.h"

#include <algorithm>

namespace accessible {

namespace {

// Text and places grow together: places holds one rectangle for each QChar of text.
struct Reading
{
    QString text;
    QList<QRect> places;
};

// The gap between two cells on one line, or none at the end of the first.
QRect gapBetween(const QRect &before, const QRect &after)
{
    // QRect::right() is the last pixel inside, hence the + 1 and - 1. Cells 10 wide at x 0 and 20
    // leave a gap from 10 to 19.
    if (before.top() == after.top() && after.left() > before.right() + 1)
        return {QPoint(before.right() + 1, before.top()), QPoint(after.left() - 1, before.bottom())};
    // Touching cells and a line wrap both give a zero-width gap that still has a position and a
    // height.
    return {QPoint(before.right() + 1, before.top()), QSize(0, before.height())};
}

// The board read one token per character, with where each character lies
// when the cells are cell big.
Reading readBoard(const WordBoard &board, const QSize &cell)
{
    Reading reading;
    QRect previous;
    bool wordBreak = false;
    // Board positions count from 1, and the letters, shown and coordinate arrays are indexed
    // alike.
    for (int i = 1; i <= board.length; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const QString &letter = board.letters[at];
        if (letter == QLatin1String(" ")) {
            // Spaces only separate; a leading, trailing or doubled one says nothing.
            wordBreak = true;
            continue;
        }
        const QRect place(board.charX[at], board.charY[at], cell.width(), cell.height());
        // No separator goes before the first token, so a leading space leaves no trace. A run of
        // spaces only sets the flag again and yields one " / ".
        if (!reading.text.isEmpty()) {
            const QString separator = wordBreak ? QStringLiteral(" / ") : QStringLiteral(" ");
            reading.text += separator;
            reading.places += slices(gapBetween(previous, place), static_cast<int>(separator.size()));
        }
        wordBreak = false;
        QString token = letter;
        if (wordboard::isLetterPosition(letter)) {
            const QString &shown = board.shown[at];
            token = shown.isEmpty() ? QStringLiteral("_") : shown;
        }
        reading.text += token;
        // A token longer than one character repeats its cell, to keep the places as many as the
        // characters.
        for (qsizetype c = 0; c < token.size(); ++c)
            reading.places.append(place);
        previous = place;
    }
    return reading;
}

} // namespace

QString boardReading(const WordBoard &board)
{
    // The cell size affects only the places, which are dropped here.
    return readBoard(board, {}).text;
}

QList<QRect> boardCharacterPlaces(const WordBoard &board, const platform::TextCanvas &canvas)
{
    const QString sample = QStringLiteral("X");
    const QSize cell(wordboard::roundHalfEven(canvas.textWidth(sample)),
                     wordboard::roundHalfEven(canvas.textHeight(sample)));
    return readBoard(board, cell).places;
}

QList<QRect> slices(const QRect &place, int count)
{
    QList<QRect> result;
    for (int i = 0; i < count; ++i) {
        // Both edges are computed from the whole width, so rounding leaves no gaps or overlaps: a
        // place 10 wide at x 10 cut in three starts slices at 10, 13 and 16, with widths 3, 3 and
        // 4. A count of 0 skips the loop and its division.
        const int left = place.left() + place.width() * i / count;
        const int right = place.left() + place.width() * (i + 1) / count;
        result.append(QRect(left, place.top(), right - left, place.height()));
    }
    return result;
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
    QRect place;
    for (int i = 1; i <= board.length; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // Uniting with the initial null rectangle gives the other one, so an empty board yields a
        // null place. Cells of spaces count too.
        place |= QRect(board.charX[at], board.charY[at], cellWidth, cellHeight);
    }
    return place;
}

QString guessAnnouncement(const QString &letter, bool found, const WordBoard &board)
{
    // Both values go into one arg() call, so a percent sign in the first is not taken for a
    // placeholder.
    if (found)
        return QStringLiteral("oikein, %1: %2").arg(letter, boardReading(board));
    return QStringLiteral("väärin, %1").arg(figureReading(board.wrongGuesses));
}

QString newGameAnnouncement(const WordBoard &board, int games, int wins)
{
    int letters = 0;
    for (int i = 1; i <= board.length; ++i) {
        if (wordboard::isLetterPosition(board.letters[static_cast<std::size_t>(i)]))
            ++letters;
    }
    const QString count =
        letters == 1 ? QStringLiteral("1 kirjain") : QStringLiteral("%1 kirjainta").arg(letters);
    return QStringLiteral("uusi sana, %1. %2 %3, %4 %5")
        .arg(count, QString::fromUtf8(kGames), QString::number(games), QString::fromUtf8(kWins),
             QString::number(wins));
}

QRect figurePlace()
{
    QRect place = layout::kHead;
    for (const layout::BodyLine &piece : layout::kBody) {
        // The ends of a line may come in either order, so the corners are sorted first. Built from
        // two corners, a vertical line is still one pixel wide and counts in the union.
        place |=
            QRect(QPoint(std::min(piece.from.x(), piece.to.x()), std::min(piece.from.y(), piece.to.y())),
                  QPoint(std::max(piece.from.x(), piece.to.x()), std::max(piece.from.y(), piece.to.y())));
    }
    return place;
}

} // namespace accessible

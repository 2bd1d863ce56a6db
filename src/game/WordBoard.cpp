/*
 * Turns a word into 1-based cells with pixel places, prints them and uncovers guessed letters.
 * layoutWord must run first, since drawWord and revealLetter index the arrays it sizes and fills.
 * After layout an empty entry in shown marks a letter still to be guessed, or a space.
 */
#include "game/WordBoard.h"

#include "platform/forms/TextCanvas.h"

#include <cfenv>
#include <cmath>

namespace wordboard {

namespace {
const QString kSpace = QStringLiteral(" ");
const QString kDash = QStringLiteral("-");
const QString kUnderscore = QStringLiteral("_");
const QString kCellSample = QStringLiteral("X");
constexpr char16_t kLowestLetter = u'a';
constexpr char16_t kHighestLetter = u'\u00F6';
constexpr char16_t kLowestCapital = u'A';

QString lower(const QString &text)
{
    return text.isEmpty() ? text : QString(text.front().toLower());
}

QString upper(QChar c)
{
    return QString(c.toUpper());
}
} // namespace

std::int16_t roundHalfEven(double value)
{
    // The default rounding mode of the floating-point unit is to nearest, ties to even.
    return static_cast<std::int16_t>(std::nearbyint(value));
}

bool isLetterPosition(const QString &letter)
{
    const QString low = lower(letter);
    // Strings compare by code unit: "Ä" passes as U+00E4, below "ö" at U+00F6, while "-" and an
    // empty string sort below "a" and fail.
    return !(low > QString(QChar(kHighestLetter)) || low < QString(QChar(kLowestLetter)));
}

void layoutWord(WordBoard &board, const platform::TextCanvas &canvas)
{
    board.length = static_cast<std::int16_t>(board.word.size());
    // The extra cell keeps index length valid with element 0 unused: a five-letter word gets six
    // cells.
    const std::size_t cells = static_cast<std::size_t>(board.length) + 1;
    board.charX.assign(cells, 0);
    board.charY.assign(cells, 0);
    board.letters.assign(cells, QString());
    board.shown.assign(cells, QString());

    const double cellWidth = roundHalfEven(canvas.textWidth(kCellSample));
    const double lineHeight = canvas.textHeight(kCellSample);
    int penX = kLeftMargin;
    int lineY = roundHalfEven(lineHeight + kTopMargin);

    for (std::int16_t i = 1; i <= board.length; ++i) {
        const QChar c = board.word.at(i - 1);
        const bool isBreak = c == QLatin1Char(' ') || (c == QLatin1Char('-') && penX > kLeftMargin);
        bool wraps = false;
        if (isBreak) {
            // If n is 10 and ten spaces measure 40 pixels, the test adds 40 + 20, and the line
            // breaks once penX is above 290.
            const int n = segmentLength(board, i);
            wraps = penX + canvas.textWidth(QString(n, QLatin1Char(' '))) + 2.0 * n > kLineLimit;
        }
        if (wraps) {
            board.charX[i] = kLeftMargin;
            board.charY[i] = roundHalfEven(lineY + kLineGap + lineHeight);
            lineY = board.charY[i];
            penX = kLeftMargin;
        } else {
            // With a cell 12 pixels wide the first letter sits at x 22 and penX becomes 34, which
            // puts the next letter at 36.
            board.charX[i] = static_cast<std::int16_t>(penX + kCellGap);
            board.charY[i] = static_cast<std::int16_t>(lineY + kLineGap);
            penX = roundHalfEven(penX + kCellGap + cellWidth);
        }
        board.letters[i] = upper(c);
        const QString low = lower(board.letters[i]);
        if ((low > QString(QChar(kHighestLetter)) || low < QString(QChar(kLowestLetter))) &&
            board.letters[i] != kSpace)
            board.shown[i] = board.letters[i];
    }
}

// The search index is zero-based, so starting it at position skips the character at the 1-based
// position itself. In "AB CD" at position 3 no break follows and the result is 5 - 3 = 2; at the
// last position it is 0.
std::int16_t segmentLength(const WordBoard &board, std::int16_t position)
{
    const int length = static_cast<int>(board.word.size());
    // 1-based positions of the first space and dash after position; 0 for none.
    const int s = static_cast<int>(board.word.indexOf(kSpace, position)) + 1;
    const int d = static_cast<int>(board.word.indexOf(kDash, position)) + 1;
    int result = 0;
    if (s == 0 && d == 0)
        result = position < length ? length - position : 0;
    else if (s == 0)
        result = d - position;
    else if (d == 0)
        result = s - position + 1;
    else if (s < d)
        result = s - position;
    else
        result = d - position + 1;
    return static_cast<std::int16_t>(result);
}

void drawWord(const WordBoard &board, platform::TextCanvas &canvas)
{
    const double w = roundHalfEven(canvas.textWidth(kCellSample));
    for (std::int16_t i = 1; i <= board.length; ++i) {
        if (!board.shown[i].isEmpty()) {
            // Centres the letter: in a 12-pixel cell a 4-pixel letter starts 6 - 2 = 4 pixels
            // right of charX.
            const double x = w / 2 - canvas.textWidth(board.letters[i]) / 2 + board.charX[i];
            canvas.print(x, board.charY[i], board.shown[i]);
        }
        if (isLetterPosition(board.letters[i]))
            canvas.print(board.charX[i], board.charY[i], kUnderscore);
    }
}

bool revealLetter(WordBoard &board, const QString &letter, platform::TextCanvas &canvas)
{
    // Completion is worked out afresh on each call, hit or miss. It is assumed here and withdrawn
    // by a letter still hidden.
    board.complete = true;
    bool found = false;
    const QString wanted = lower(letter);
    for (std::int16_t i = 1; i <= board.length; ++i) {
        if (lower(board.letters[i]) == wanted) {
            board.shown[i] = board.letters[i];
            found = true;
        }
        const QChar c = board.letters[i].front();
        // Checked after uncovering, so the guess that fills the last cell counts at once. A space,
        // also empty in shown, lies below "A" and does not hold up completion.
        if (c.unicode() >= kLowestCapital && c.unicode() <= kHighestLetter && board.shown[i].isEmpty())
            board.complete = false;
    }
    if (found)
        drawWord(board, canvas);
    return found;
}

} // namespace wordboard

// The word board's layout, drawing and reveal over any word, on a stand-in
// canvas whose metrics come from the input too.
#include "FuzzCheck.h"
#include "game/WordBoard.h"
#include "platform/forms/TextCanvas.h"

#include <QSet>
#include <QString>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// The longest word of the table has 21 characters; this is room for three
// lines of the board and more, and keeps each run short.
constexpr std::size_t kMaxWordLength = 64;

struct Printed
{
    double x;
    double y;
    QString text;
};

class StandInCanvas : public platform::TextCanvas
{
public:
    StandInCanvas(int baseWidth, int height) : m_baseWidth(baseWidth), m_height(height) {}

    // Every character its own width, as in a proportional font.
    double textWidth(const QString &text) const override
    {
        double width = 0;
        for (const QChar c : text)
            width += m_baseWidth + (c.unicode() % 4) * 0.5;
        return width;
    }
    double textHeight(const QString &) const override { return m_height + 0.875; }
    void print(double x, double y, const QString &text) override { printed.push_back({x, y, text}); }

    std::vector<Printed> printed;

private:
    int m_baseWidth;
    int m_height;
};

QString lower(const QString &text)
{
    return text.isEmpty() ? text : QString(text.front().toLower());
}

void checkShown(const WordBoard &board)
{
    for (int i = 1; i <= board.length; ++i)
        FUZZ_CHECK(board.shown[i].isEmpty() || board.shown[i] == board.letters[i]);
}

void checkPrinted(const WordBoard &board, const StandInCanvas &canvas)
{
    // What may be printed besides the blanks: a shown character on its own line.
    QSet<QString> shownOnLine;
    int letterPositions = 0;
    for (int i = 1; i <= board.length; ++i) {
        if (!board.shown[i].isEmpty())
            shownOnLine.insert(QString::number(board.charY[i]) + QLatin1Char(':') + board.shown[i]);
        letterPositions += wordboard::isLetterPosition(board.letters[i]) ? 1 : 0;
    }
    // A word may hold an underscore of its own, shown from the start.
    int underscores = 0;
    for (int i = 1; i <= board.length; ++i)
        underscores -= board.shown[i] == QLatin1String("_") ? 1 : 0;
    for (const Printed &p : canvas.printed) {
        FUZZ_CHECK(std::isfinite(p.x) && std::isfinite(p.y));
        if (p.text == QLatin1String("_"))
            ++underscores;
        else
            FUZZ_CHECK(shownOnLine.contains(QString::number(p.y) + QLatin1Char(':') + p.text));
    }
    FUZZ_CHECK(underscores == letterPositions);
}

} // namespace

// Input: one byte for the character width, one for the line height, then the
// word as UTF-16 code units, little-endian.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const int baseWidth = 1 + data[0] % 40;
    const int height = 1 + data[1] % 40;
    QString word;
    for (std::size_t i = 2; i + 1 < size && static_cast<std::size_t>(word.size()) < kMaxWordLength; i += 2)
        word.append(QChar(static_cast<char16_t>(data[i] | data[i + 1] << 8)));

    StandInCanvas canvas(baseWidth, height);
    WordBoard board;
    board.word = word;
    wordboard::layoutWord(board, canvas);

    FUZZ_CHECK(board.length == word.size());
    const auto cells = static_cast<std::size_t>(board.length) + 1;
    FUZZ_CHECK(board.charX.size() == cells && board.charY.size() == cells);
    FUZZ_CHECK(board.letters.size() == cells && board.shown.size() == cells);
    int previousY = 0;
    for (int i = 1; i <= board.length; ++i) {
        FUZZ_CHECK(board.charX[i] >= wordboard::kLeftMargin);
        FUZZ_CHECK(board.charY[i] >= wordboard::kTopMargin);
        // Lines only go down, and along a line the places only go right.
        FUZZ_CHECK(board.charY[i] >= previousY);
        if (i > 1 && board.charY[i] == board.charY[i - 1])
            FUZZ_CHECK(board.charX[i] > board.charX[i - 1]);
        previousY = board.charY[i];
        FUZZ_CHECK(board.letters[i] == QString(word.at(i - 1).toUpper()));
        // Only what is no letter to guess, a blank aside, shows from the start.
        const bool showsAtOnce =
            !wordboard::isLetterPosition(board.letters[i]) && board.letters[i] != QLatin1String(" ");
        FUZZ_CHECK(board.shown[i].isEmpty() != showsAtOnce);
        const int segment = wordboard::segmentLength(board, static_cast<std::int16_t>(i));
        FUZZ_CHECK(segment >= 0 && segment <= board.length);
    }
    checkShown(board);

    wordboard::drawWord(board, canvas);
    checkPrinted(board, canvas);

    // A letter the word does not hold reveals nothing.
    const std::vector<QString> before = board.shown;
    canvas.printed.clear();
    QSet<QString> inWord;
    for (int i = 1; i <= board.length; ++i)
        inWord.insert(lower(board.letters[i]));
    for (const char16_t absent : {u'q', u'\u00e5', u'0'}) {
        if (inWord.contains(QString(QChar(absent))))
            continue;
        FUZZ_CHECK(!wordboard::revealLetter(board, QString(QChar(absent)), canvas));
        FUZZ_CHECK(board.shown == before);
        FUZZ_CHECK(canvas.printed.empty());
    }

    // Guessing every letter of the word, in the word's order, completes it.
    QSet<QString> guessed;
    for (int i = 1; i <= board.length; ++i) {
        const QString guess = board.letters[i];
        if (guessed.contains(lower(guess))) {
            FUZZ_CHECK(board.shown[i] == board.letters[i]);
            continue;
        }
        guessed.insert(lower(guess));
        canvas.printed.clear();
        FUZZ_CHECK(wordboard::revealLetter(board, guess, canvas));
        FUZZ_CHECK(board.shown[i] == board.letters[i]);
        for (int j = 1; j <= board.length; ++j) {
            if (lower(board.letters[j]) == lower(guess))
                FUZZ_CHECK(board.shown[j] == board.letters[j]);
        }
        checkShown(board);
        checkPrinted(board, canvas);
    }
    FUZZ_CHECK(board.complete);
    return 0;
}

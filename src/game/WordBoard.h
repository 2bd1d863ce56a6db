#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace platform {
class TextCanvas;
}

// The hidden word of the current game as the player sees it. The arrays are
// 1-based like the positions in the word: element 0 is unused.
struct WordBoard
{
    QString word;
    std::int16_t length = 0;
    std::vector<std::int16_t> charX;
    std::vector<std::int16_t> charY;
    std::vector<QString> letters;
    std::vector<QString> shown;
    bool complete = false;
    std::int16_t wrongGuesses = 0;
};

namespace wordboard {

// Layout constants in pixels.
constexpr int kLeftMargin = 20;
constexpr int kTopMargin = 20;
constexpr int kLineLimit = 350;
constexpr int kCellGap = 2;
constexpr int kLineGap = 3;

// A letter position: its lower-case form lies between "a" and "ö" as code units.
bool isLetterPosition(const QString &letter);

void layoutWord(WordBoard &board, const platform::TextCanvas &canvas);
std::int16_t segmentLength(const WordBoard &board, std::int16_t position);
void drawWord(const WordBoard &board, platform::TextCanvas &canvas);
bool revealLetter(WordBoard &board, const QString &letter, platform::TextCanvas &canvas);

// Rounds to the nearest integer, halves to the even neighbour.
std::int16_t roundHalfEven(double value);

} // namespace wordboard

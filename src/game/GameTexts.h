/*
 * Keeps the wording and sound paths apart from the game logic, as narrow strings that callers
 * decode as UTF-8.
 */
#pragma once

// Texts and sounds of the end of a game.
namespace texts {

// Sound paths are relative: playSound resolves them through platform::programPath.
constexpr const char *kClickSound = "\\voice\\done.wav";
constexpr const char *kWinSound = "\\voice\\voitit.wav";
constexpr const char *kLossSound = "\\voice\\end.wav";
constexpr const char *kTimeOutSound = "\\voice\\ok.wav";

constexpr const char *kWinTitle = " Onneksi olkoon! ";
constexpr const char *kWinText = "Taisi olla aika helppo !";
constexpr const char *kLossTitle = "Sorry vaan !";
constexpr const char *kLossText = "Ei ihan onnistunut,kokeileppa uudelleen !";
constexpr const char *kTimeOutTitle = "Aika loppui";
constexpr const char *kTimeOutText = "Eikun uudelleen vaan rohkeasti !";

} // namespace texts

#pragma once

// What a screen reader calls the parts of the game window. The keys, the
// radio buttons and "Aloita" are named by their captions.
namespace accessible {

constexpr const char *kClientArea = "Pelialue";
constexpr const char *kBoard = "Sana";
constexpr const char *kFigure = "Hirsipuu";
constexpr const char *kGames = "Pelit";
constexpr const char *kWins = "Voitot";
constexpr const char *kTime = "Aika";
constexpr const char *kLossWord = "Oikea sana";

} // namespace accessible

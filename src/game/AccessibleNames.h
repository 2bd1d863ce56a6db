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

constexpr const char *kPost = "Pylväs";
constexpr const char *kBeam = "Orsi";
constexpr const char *kBrace = "Tukipuu";
constexpr const char *kRope = "Köysi";
constexpr const char *kGround = "Maa";
constexpr const char *kRule = "Viiva";
constexpr const char *kHead = "Pää";
constexpr const char *kFace = "Kasvot";
constexpr const char *kBody[5] = {"Vartalo", "Vasen käsi", "Oikea käsi", "Vasen jalka", "Oikea jalka"};

} // namespace accessible

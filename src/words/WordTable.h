#pragma once

#include <QString>

#include <array>

namespace modZorvanti {

constexpr int kWordTableSize = 326;

// The built-in words and phrases, slots 0 to 325. Empty until the first draw;
// PickWord rewrites every slot before each draw, so nothing written here by
// anyone else survives into a game.
extern std::array<QString, kWordTableSize> WordTable;

// Fills WordTable, takes one random number r (0 <= r < 1) and returns a copy
// of slot floor(r * 326). Every slot has the same chance, so an entry that
// stands in two slots comes up twice as often.
QString PickWord();

} // namespace modZorvanti

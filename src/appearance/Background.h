#pragma once

#include <QLatin1StringView>

// Texts of the background choices under "Asetukset" > "Tausta".
namespace appearance {

// The picture dialog opens in this folder of the program folder.
inline constexpr QLatin1StringView kPictureFolder{"\\taustat"};
inline constexpr QLatin1StringView kPictureFilter{"Kuva tiedostot (*.jpg)|*.jpg"};
// The picture dialog's file name before it is shown: no file.
inline constexpr QLatin1StringView kNoFileName{" "};

} // namespace appearance

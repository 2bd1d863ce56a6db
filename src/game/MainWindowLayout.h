#pragma once

#include "platform/forms/Colors.h"

#include <QLatin1StringView>
#include <QPoint>
#include <QRect>

// Places and looks of the game window, in pixels of the client area below the
// menu bar.
namespace layout {

constexpr const char *kTitle = "Zorvanti   ";
constexpr const char *kProgramName = "Zorvanti";
constexpr int kClientWidth = 705;
constexpr int kClientHeight = 434;

constexpr const char *kFontFamily = "Arial";
constexpr const char *kSerifFamily = "Times New Roman";
constexpr double kBoardPointSize = 12.0;

constexpr platform::ColorValue kWhite = 0x00FFFFFF;
constexpr platform::ColorValue kBlack = 0x00000000;
constexpr platform::ColorValue kLossWordColor = 0x00404040;
constexpr platform::ColorValue kKeyCaptionRed = 255;

// Score boxes and their captions.
constexpr QRect kLabel6{24, 232, 65, 25};  // "Pelit"
constexpr QRect kLabel5{24, 256, 65, 25};  // games count
constexpr QRect kLabel2{104, 232, 57, 25}; // "Voitot"
constexpr QRect kLabel1{104, 256, 65, 25}; // wins count
constexpr double kCaptionPointSize = 15.75;
constexpr double kGamesPointSize = 14.25;
constexpr double kWinsPointSize = 15.75;

// The word shown after a lost game.
constexpr QRect kLabel3{16, 112, 337, 129};
constexpr double kLossWordPointSize = 14.25;

// Time-limit panel.
constexpr QRect kLabel4{600, 96, 65, 25};
constexpr QRect kOption1{600, 128, 65, 23};
constexpr QRect kOption2{600, 160, 65, 23};
constexpr QRect kOption3{600, 192, 65, 23};
constexpr QRect kCommand2{592, 224, 81, 41};
constexpr double kOptionPointSize = 9.75;

// Gallows.
constexpr QRect kImage1{536, 48, 29, 308};                // post
constexpr QRect kImage2{400, 64, 189, 30};                // beam
constexpr QPoint kLine2From{464, 72}, kLine2To{552, 160}; // brace
constexpr int kLine2Width = 7;
constexpr QPoint kLine4From{416, 120}, kLine4To{416, 88}; // rope
constexpr int kLine4Width = 3;
constexpr QPoint kLine1From{360, 360}, kLine1To{640, 360}; // ground
constexpr int kLine1Width = 8;

// The hanged figure.
constexpr QRect kHead{392, 120, 49, 49};
constexpr int kHeadBorderWidth = 2;
struct BodyLine
{
    QPoint from;
    QPoint to;
    int width;
};
constexpr BodyLine kBody[5] = {
    {{416, 248}, {416, 168}, 3}, // body
    {{360, 232}, {416, 176}, 2}, // arm to the viewer's left
    {{472, 232}, {416, 176}, 2}, // arm to the viewer's right
    {{368, 344}, {416, 248}, 2}, // leg to the viewer's left
    {{464, 344}, {416, 248}, 2}, // leg to the viewer's right
};

// Letter row.
constexpr QPoint kLine5From{0, 384}, kLine5To{704, 384};
constexpr QPoint kLine6From{0, 424}, kLine6To{704, 424};
constexpr int kKeyCount = 28;
constexpr int kKeyLeft = 12;
constexpr int kKeyTop = 392;
constexpr int kKeySize = 21;
constexpr int kKeyPitch = 24;

constexpr int kTimerInterval = 1000;

} // namespace layout

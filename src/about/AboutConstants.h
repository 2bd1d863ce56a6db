#pragma once

#include "BuildSettings.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringView>

namespace about {

// The stored layout is in twips, 15 to a pixel.
inline constexpr int kTwipsPerPixel = 15;

constexpr int twipsToPixels(int twips)
{
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

struct TwipsRect
{
    int left;
    int top;
    int width;
    int height;

    constexpr QRect toPixels() const
    {
        return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
    }
};

// A horizontal line from x1 to x2 (the end point not drawn) at height y.
struct TwipsLine
{
    int x1;
    int x2;
    int y;
    int penWidth; // pixels

    constexpr QRect toPixels() const
    {
        return {twipsToPixels(x1), twipsToPixels(y), twipsToPixels(x2) - twipsToPixels(x1), penWidth};
    }
};

// The client area's place on the screen and its size.
inline constexpr TwipsRect kClientArea{3540, 2310, 5730, 3285};

inline constexpr TwipsRect kText1Place{960, 720, 4575, 1335};
inline constexpr TwipsRect kPicIconPlace{120, 120, 540, 540};
inline constexpr TwipsRect kCmdOKPlace{4050, 2280, 1455, 345};
inline constexpr TwipsRect kCmdSysInfoPlace{4020, 2760, 1485, 345};
inline constexpr TwipsRect kLabel2Place{1200, 120, 4095, 375};
inline constexpr TwipsRect kLabel1Place{600, 2400, 2775, 375};
inline constexpr TwipsRect kLblWebsitePlace{600, 2880, 2925, 330};
inline constexpr TwipsLine kLine1Places[2] = {{120, 5669, 2160, 2}, {120, 5684, 2160, 1}};

inline constexpr QRgb kBackColour = 0xFFFFFF;
inline constexpr QRgb kLinkColour = 0x0000FF; // pure blue
inline constexpr QRgb kLine1Colours[2] = {0xFFFFFF, 0x808080};

// The legacy dialog face is rarely installed; the Arial-metric sans comes
// closest in width, so the stored captions still fit their controls.
inline constexpr QStringView kDialogFontFamily = u"MS Sans Serif";
inline constexpr QStringView kDialogFontFallback = u"Liberation Sans";
inline constexpr qreal kDialogFontPointSize = 8.25;
inline constexpr qreal kTitleFontPointSize = 13.5;
inline constexpr QStringView kLabelFontFamily = u"Arial";
inline constexpr qreal kLabelFontPointSize = 9.75;

inline constexpr QStringView kIconResource = u":/assets/icon.ico";
inline constexpr int kIconSize = 32;
inline constexpr QStringView kHandCursorResource = u":/assets/hand.png";
inline constexpr QPoint kHandCursorHotSpot{12, 1};

inline constexpr QStringView kProgramName = u"Zorvanti";
inline constexpr QStringView kCaption = u"Ohjelmasta";
inline constexpr QStringView kTitle = u"Zorvanti                ver  1.1/1999";
inline constexpr QStringView kOKCaption = u"OK";
inline constexpr QStringView kSysInfoCaption = u"Järjestelmätiedot";
inline constexpr QStringView kEmailPrefix = u"E-mail ";
inline constexpr QStringView kSysInfoUnavailable = u"System Information Is Unavailable At This Time";

// Where the system-information tool is looked up.
inline constexpr QStringView kSysInfoPathKey = u"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
inline constexpr QStringView kSysInfoPathValue = u"PATH";
inline constexpr QStringView kSysInfoLocationKey = u"SOFTWARE\\Microsoft\\Shared Tools Location";
inline constexpr QStringView kSysInfoLocationValue = u"MSINFO";
inline constexpr QStringView kSysInfoProgram = u"\\MSINFO32.EXE";

// The description, every line ended by CR LF, the last one too.
inline QString description()
{
    QString text;
    for (const char *line : buildsettings::kAboutDescriptionLines)
        text += QString::fromUtf8(line) + QStringLiteral("\r\n");
    return text;
}

inline QString contactLine()
{
    return kEmailPrefix.toString() + QString::fromUtf8(buildsettings::kContactEmail);
}

inline QString homePage()
{
    return QString::fromUtf8(buildsettings::kHomePage);
}

} // namespace about

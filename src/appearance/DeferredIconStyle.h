#pragma once

#include <QProxyStyle>

// The application's style, with the icon of the menu bar's overflow button
// read only when that button is first drawn. The menu bar asks for the icon
// when it is made, and reading it makes Qt load every picture format plugin
// to find out what the file is; the button shows only when the menus do not
// fit the bar, which in the game's fixed window they always do. Everything
// else is the wrapped style's own.
class DeferredIconStyle : public QProxyStyle
{
public:
    // Takes over base, the style the application has chosen.
    explicit DeferredIconStyle(QStyle *base);

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};

#include "access/AccessLayer.h"
#include "appearance/DeferredIconStyle.h"
#include "game/frmMain.h"
#include "platform/pictures/PictureLoader.h"
#include "platform/program/DisplayPlatform.h"
#include "platform/sound/AudioStartup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    platform::silencePictureReaders();
    // On a Wayland desktop the window goes through XWayland, where it can centre itself and keep
    // out of the task bar; a platform the user chose is kept.
    platform::PlatformArguments arguments(
        argc, argv, platform::chooseDisplayPlatform(platform::currentDisplaySession(argc, argv)));
    QApplication app(arguments.argc(), arguments.argv());
    QApplication::setApplicationName(QStringLiteral("zorvanti"));
    QApplication::setDesktopFileName(QStringLiteral("org.zorvanti.Zorvanti"));
    QApplication::setStyle(new DeferredIconStyle(QApplication::style()));

    // The screen-reader layer and keyboard play are put on the window before its first game.
    auto *window = new frmMain(installAccessLayer);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    // The sound code is loaded right after the window is first drawn.
    platform::audio::loadSoon();
    return QApplication::exec();
}

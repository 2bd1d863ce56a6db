#include "game/frmMain.h"
#include "platform/AudioStartup.h"
#include "platform/PictureLoader.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    platform::silencePictureReaders();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zorvanti"));
    QApplication::setDesktopFileName(QStringLiteral("org.zorvanti.Zorvanti"));

    auto *window = new frmMain;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    // The sound code is loaded right after the window is first drawn.
    platform::audio::loadSoon();
    return QApplication::exec();
}

#include "game/frmMain.h"
#include "platform/AudioStartup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zorvanti"));
    QApplication::setDesktopFileName(QStringLiteral("org.zorvanti.Zorvanti"));

    auto *window = new frmMain;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    // The sound system is connected right after the window is first drawn.
    platform::audio::connectSoon();
    return QApplication::exec();
}

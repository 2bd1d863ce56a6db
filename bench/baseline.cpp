// The floor the game is measured against: a bare Qt Widgets window of the
// game's client size with a menu bar, 28 push buttons and a few labels, and
// nothing else (no pictures, no sound, no timer).

#include "BaselineWindow.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    buildBaselineWindow(window);
    window.show();
    return QApplication::exec();
}

// Splits the start-up of the game into its parts, each timed the first time
// it happens in the process (cold), in the order the game does them; built a
// second time as startupcost-bare, linked like the bare baseline window, which
// does the bare window's parts only. Run it once per process on an X server:
//
//   startupcost      (or startupcost-bare)
//
// Prints "PART WALL_MS CPU_MS" lines. before-main is the CPU time the process
// used before main() (loading and linking its libraries, static
// initialisers); its wall time cannot be known from inside and is printed as -.

#ifdef ZORVANTI_STARTUP_BARE
#include "BaselineWindow.h"
#else
#include "access/AccessLayer.h"
#include "appearance/DeferredIconStyle.h"
#include "game/MainWindowLayout.h"
#include "game/frmMain.h"
#include "platform/forms/FontFamily.h"
#include "platform/pictures/BuiltInPicture.h"
#endif

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QIcon>
#include <QMainWindow>
#include <QPixmap>
#include <QWindow>

#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <utility>

namespace {

double cpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void part(const char *name, const std::function<void()> &work)
{
    QElapsedTimer wall;
    const double cpuBefore = cpuMs();
    wall.start();
    work();
    std::printf("%s %.2f %.2f\n", name, static_cast<double>(wall.nsecsElapsed()) / 1e6, cpuMs() - cpuBefore);
    std::fflush(stdout);
}

// Shows the window and runs the event loop until it has been exposed and
// its first paint has gone out.
void showAndPaint(QWidget &window)
{
    window.show();
    while (window.windowHandle() == nullptr || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char *argv[])
{
    std::printf("before-main - %.2f\n", cpuMs());
    std::unique_ptr<QApplication> application;
    part("application", [&] { application = std::make_unique<QApplication>(argc, argv); });

#ifdef ZORVANTI_STARTUP_BARE
    QMainWindow window;
    part("window", [&] { buildBaselineWindow(window); });
    part("show-and-first-paint", [&] { showAndPaint(window); });
#else
    part("style", [] { QApplication::setStyle(new DeferredIconStyle(QApplication::style())); });
    // The pieces the window's constructor loads, cold, in its order.
    part("icon.ico", [] { platform::builtInIcon(QStringLiteral("icon.ico")).pixmap(32, 32); });
    part("background.jpg", [] { platform::builtInPicture(QStringLiteral("background.jpg")); });
    part("post.bmp", [] { platform::builtInPicture(QStringLiteral("post.bmp")); });
    part("beam.bmp", [] { platform::builtInPicture(QStringLiteral("beam.bmp")); });
    part("face.gif", [] { platform::builtInPicture(QStringLiteral("face.gif")); });
    // The faces painted at start: the word board and keys, the score captions and boxes.
    part("fonts", [] {
        for (auto [size, bold] :
             {std::pair{layout::kBoardPointSize, true}, std::pair{layout::kCaptionPointSize, false},
              std::pair{layout::kGamesPointSize, false}}) {
            QFont font{platform::installedFamily(QString::fromLatin1(layout::kFontFamily))};
            font.setPointSizeF(size);
            font.setBold(bold);
            static_cast<void>(QFontMetricsF(font).horizontalAdvance(QStringLiteral("X")));
        }
    });
    std::unique_ptr<frmMain> window;
    part("window", [&] { window = std::make_unique<frmMain>(installAccessLayer); });
    part("show-and-first-paint", [&] { showAndPaint(*window); });
    part("second-window", [&] { frmMain second(installAccessLayer); });
#endif
    std::printf("process-cpu - %.2f\n", cpuMs());
    return 0;
}

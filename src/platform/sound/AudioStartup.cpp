#include "platform/sound/AudioStartup.h"

#include "platform/sound/AudioDevice.h"
#include "platform/sound/Sound.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace platform::audio {

namespace {

// Loading the module maps some forty libraries; done while the X server is
// still drawing the first window, it competes with it for the processor.
// Nobody clicks a letter within a second of the window appearing.
constexpr int kLoadDelayMs = 1000;

// Waits for the first window to be exposed, then loads the module a little later.
class FirstExposeWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose) {
            auto *window = qobject_cast<QWindow *>(watched);
            if (window != nullptr && window->isExposed()) {
                QCoreApplication::instance()->removeEventFilter(this);
                QTimer::singleShot(kLoadDelayMs, QCoreApplication::instance(), [] { audio::load(); });
                deleteLater();
            }
        }
        return false;
    }
};

} // namespace

void loadSoon()
{
    QCoreApplication *application = QCoreApplication::instance();
    if (application == nullptr)
        return;
    application->installEventFilter(new FirstExposeWatcher(application));
    QObject::connect(application, &QCoreApplication::aboutToQuit, application, [] {
        releaseSounds();
        close();
    });
}

} // namespace platform::audio

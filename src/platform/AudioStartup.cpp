#include "platform/AudioStartup.h"

#include "platform/AudioDevice.h"
#include "platform/Sound.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace platform::audio {

namespace {

// Waits for the first window to be exposed; loading inside the expose would
// hold up the first paint, so the loading is queued behind it.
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
                QTimer::singleShot(0, QCoreApplication::instance(), [] { audio::load(); });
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

#include "platform/sound/AudioDevice.h"

#include "platform/sound/AudioModule.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace platform::audio {

namespace {

// Long enough that a child's next click finds the output open.
int silenceBeforeClosingMs = 10000;

QElapsedTimer &silence()
{
    static QElapsedTimer timer;
    return timer;
}

void closeIfSilent();

QTimer *closer()
{
    static QPointer<QTimer> timer;
    QCoreApplication *application = QCoreApplication::instance();
    if (timer.isNull() && application != nullptr && QThread::currentThread() == application->thread()) {
        timer = new QTimer(application);
        timer->setInterval(std::max(1, silenceBeforeClosingMs / 4));
        timer->setTimerType(Qt::VeryCoarseTimer);
        QObject::connect(timer, &QTimer::timeout, application, closeIfSilent);
    }
    return timer;
}

void closeIfSilent()
{
    const ModuleApi *api = loadedModule();
    QTimer *timer = closer();
    if (api == nullptr || !api->isOutputOpen()) {
        if (timer != nullptr)
            timer->stop();
        return;
    }
    if (api->sequencerIsPlaying()) {
        silence().restart();
        return;
    }
    if (silence().elapsed() < silenceBeforeClosingMs)
        return;
    api->closeOutput();
    if (timer != nullptr)
        timer->stop();
}

} // namespace

bool load()
{
    return module() != nullptr;
}

bool open()
{
    const ModuleApi *api = module();
    if (api == nullptr || !api->openOutput())
        return false;
    silence().restart();
    // Without an event loop on this thread nothing would close it: it stays open.
    if (QTimer *timer = closer(); timer != nullptr && !timer->isActive())
        timer->start();
    return true;
}

bool isOpen()
{
    const ModuleApi *api = loadedModule();
    return api != nullptr && api->isOutputOpen();
}

void noteSound()
{
    silence().restart();
}

void setSilenceBeforeClosing(int milliseconds)
{
    silenceBeforeClosingMs = milliseconds;
    if (QTimer *timer = closer(); timer != nullptr)
        timer->setInterval(std::max(1, milliseconds / 4));
}

void close()
{
    if (const ModuleApi *api = loadedModule())
        api->closeOutput();
    if (QTimer *timer = closer(); timer != nullptr)
        timer->stop();
}

} // namespace platform::audio

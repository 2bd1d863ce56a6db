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
// How often the output is looked after while open, and while music waits for one: a lost
// output is noticed, and one is asked for again, within about this long.
constexpr int kTendIntervalMs = 1000;

int tendInterval()
{
    return std::max(1, std::min(kTendIntervalMs, silenceBeforeClosingMs / 4));
}

QElapsedTimer &silence()
{
    static QElapsedTimer timer;
    return timer;
}

void tend();

QTimer *closer()
{
    static QPointer<QTimer> timer;
    QCoreApplication *application = QCoreApplication::instance();
    if (timer.isNull() && application != nullptr && QThread::currentThread() == application->thread()) {
        timer = new QTimer(application);
        timer->setInterval(tendInterval());
        timer->setTimerType(Qt::CoarseTimer);
        QObject::connect(timer, &QTimer::timeout, application, tend);
    }
    return timer;
}

// Closes the output after a silence and, while music is on, gets it back when it was lost.
void tend()
{
    const ModuleApi *api = loadedModule();
    QTimer *timer = closer();
    if (api != nullptr && !api->isOutputOpen() && api->sequencerIsPlaying()) {
        // The module spaces its attempts; asking more often costs nothing.
        api->sequencerPrepare();
        if (api->isOutputOpen())
            silence().restart();
        return;
    }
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
        timer->setInterval(tendInterval());
}

void close()
{
    if (const ModuleApi *api = loadedModule())
        api->closeOutput();
    if (QTimer *timer = closer(); timer != nullptr)
        timer->stop();
}

} // namespace platform::audio

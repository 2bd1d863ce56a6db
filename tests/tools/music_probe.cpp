// Plays a MIDI file through the music player as the game does, for the end-to-end sound test:
//   music_probe --write-fixture FILE MILLISECONDS   writes a piece of one held organ note
//   music_probe FILE SECONDS                        plays FILE in a loop for SECONDS, then stops
// Prints what it saw; exits 0 when the piece played, 1 when it could not.
#include "platform/sound/AudioDevice.h"
#include "platform/sound/Mci.h"
#include "platform/sound/Sequencer.h"
#include "sound/Module1.h"
#include "support/MidiFixture.h"
#include "support/RoutedWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {

double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readAll().split(' ').value(1).toDouble() * double(::sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 4 && args[1] == "--write-fixture")
        return testsupport::writeFile(args[2], testsupport::heldNote(args[3].toInt())) ? 0 : 1;
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: music_probe FILE SECONDS | --write-fixture FILE MILLISECONDS\n");
        return 2;
    }

    // The first sound after the device opens may be late; open it well before timing anything,
    // as music opens it (with larger buffers than a sound effect's).
    if (platform::sequencer::prepare() != platform::sequencer::Result::Ok) {
        std::printf("music cannot sound here (no sound device or no soundfont)\n");
        return 1;
    }
    {
        QElapsedTimer warmUp;
        warmUp.start();
        while (warmUp.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }

    QElapsedTimer clock;
    clock.start();
    std::vector<qint64> plays;
    platform::setMciSendStringHook(
        [&](const char *command, char *text, std::uint32_t length, QWidget *callback) {
            if (QByteArray(command).startsWith("play "))
                plays.push_back(clock.elapsed());
            return platform::runMciCommand(command, text, length, callback);
        });

    testsupport::RoutedWindow window;
    const double before = residentMegabytes();
    // What musa_on_Click does once its dialog has given the file.
    Module1::MidiPlayer.windowHandle = &window;
    Module1::MidiPlayer.midiFile = args[1];
    Module1::StopMidi();
    Module1::UnhookWindow();
    QCoreApplication::processEvents();
    Module1::PlayMidi();
    Module1::HookWindow();
    const bool playing = Module1::MidiPlayer.deviceOpen;
    const double after = residentMegabytes();

    QTimer::singleShot(int(args[2].toDouble() * 1000), &app, &QCoreApplication::quit);
    QCoreApplication::exec();

    // What Form_Unload does.
    Module1::StopMidi();
    Module1::UnhookWindow();
    platform::setMciSendStringHook({});
    platform::audio::close();

    std::printf("playing=%d plays=%zu soundfonts=%d\n", playing ? 1 : 0, plays.size(),
                platform::sequencer::loadedSoundFonts());
    std::printf("resident memory before the first play %.1f MB, after %.1f MB\n", before, after);
    std::printf("ms from play to play:");
    for (std::size_t i = 1; i < plays.size(); ++i)
        std::printf(" %lld", plays[i] - plays[i - 1]);
    std::printf("\n");
    return playing ? 0 : 1;
}

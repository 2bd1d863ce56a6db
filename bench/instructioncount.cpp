// Runs the stretches whose instructions scripts/count-instructions counts, each between two
// marks (InstructionMark.h), and prints one line for each after it has run:
//   stretch ID NAME DIVISOR UNIT
// the count of stretch ID divided by DIVISOR is the figure per UNIT.
//
//   instructioncount guess            one letter click to the board redrawn, sound silent
//   instructioncount music MIDI       the synthesizer rendering the piece, per second of sound
//   instructioncount photo JPEG       a photo chosen as the background, read and shown
//
// The game window needs a display (QT_QPA_PLATFORM as the game has it); the music needs
// SDL_AUDIODRIVER=dummy, or any output that opens.

#include "InstructionMark.h"
#include "audiomodule/MusicSynth.h"
#include "audiomodule/OutputDevice.h"
#include "game/MainWindowLayout.h"
#include "game/frmMain.h"
#include "platform/dialogs/CommonDialog.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/pictures/PictureLoader.h"
#include "platform/program/ProgramFolder.h"
#include "platform/program/Random.h"
#include "platform/sound/Sound.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QImage>
#include <QWindow>

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace {

enum Stretch {
    kFirstGuess = 1,
    kLaterGuesses,
    kMusicFirstSecond,
    kMusicLaterSeconds,
    kPhotoRead,
    kPhotoShown,
};

constexpr int kLaterGuessCount = 27;
constexpr int kBytesPerFrame = 4; // 16-bit stereo, as the output opens

void report(int id, const char *name, double divisor, const char *unit)
{
    std::printf("stretch %d %s %.6g %s\n", id, name, divisor, unit);
    std::fflush(stdout);
}

int fail(const char *why)
{
    std::fprintf(stderr, "instructioncount: %s\n", why);
    return 1;
}

// Sounds and boxes cost nothing here, and the words come in a fixed order.
void quietGame()
{
    platform::setSoundPlayer([](const QString &, unsigned) { return true; });
    platform::setMessageBoxHook([](const QString &, const QString &) {});
    platform::setRandomSource([draw = 0.0]() mutable {
        draw = std::fmod(draw + 0.6180339887, 1.0);
        return draw;
    });
}

// Redraws what the last handler changed, as the event loop does next.
void redraw()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
}

bool showWindow(frmMain &window)
{
    window.show();
    const QDeadlineTimer deadline(30000);
    while (!(window.windowHandle() && window.windowHandle()->isExposed())) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    // The first frame, and whatever the window manager sends after mapping.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return true;
}

int guesses()
{
    quietGame();
    frmMain window;
    if (!showWindow(window))
        return fail("the window was not shown");
    int next = 0;
    bench::markBegin(kFirstGuess);
    window.cmdLetter_Click(next++);
    redraw();
    bench::markEnd(kFirstGuess);
    report(kFirstGuess, "first-guess", 1, "guess");
    // Letters in turn: a decided game starts the next one, as in play.
    bench::markBegin(kLaterGuesses);
    for (int i = 0; i < kLaterGuessCount; ++i) {
        window.cmdLetter_Click(next);
        next = (next + 1) % 28;
        redraw();
    }
    bench::markEnd(kLaterGuesses);
    report(kLaterGuesses, "later-guesses", kLaterGuessCount, "guess");
    return 0;
}

int music(const char *path)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        return fail("the piece cannot be read");
    const QByteArray piece = file.readAll();
    const auto started =
        audiomodule::synth::start(reinterpret_cast<const std::uint8_t *>(piece.constData()),
                                  static_cast<std::size_t>(piece.size()), nullptr, nullptr, nullptr);
    if (started != platform::sequencer::Result::Ok)
        return fail("the synthesizer did not start (no output, or no soundfont)");
    // The device's own thread renders no more; the synthesizer and the piece stay.
    audiomodule::output::close();
    const int rate = audiomodule::output::kSampleRate;
    std::vector<std::uint8_t> buffer(std::size_t{audiomodule::output::kMusicBufferFrames} * kBytesPerFrame);
    // One second in the device's buffers; false once the piece has ended.
    const auto second = [&] {
        for (int left = rate; left > 0;) {
            const int frames = std::min(left, audiomodule::output::kMusicBufferFrames);
            audiomodule::synth::render(buffer.data(), frames * kBytesPerFrame);
            left -= frames;
        }
        return audiomodule::synth::isPlaying();
    };
    // The first second reads the instruments the piece plays from the soundfont.
    bench::markBegin(kMusicFirstSecond);
    bool playing = second();
    bench::markEnd(kMusicFirstSecond);
    report(kMusicFirstSecond, "music-first-second", 1, "second");
    int seconds = 0;
    bench::markBegin(kMusicLaterSeconds);
    while (playing && seconds < 600) {
        playing = second();
        ++seconds;
    }
    bench::markEnd(kMusicLaterSeconds);
    if (seconds == 0)
        return fail("the piece ended within a second");
    report(kMusicLaterSeconds, "music-later-seconds", seconds, "second");
    return 0;
}

int photo(const char *path)
{
    quietGame();
    const QString file = QString::fromLocal8Bit(path);
    platform::silencePictureReaders();
    bench::markBegin(kPhotoRead);
    // As the game reads it: for a window whose inside shows this much of it.
    const QImage picture = platform::loadPicture(file, QSize(layout::kClientWidth, layout::kClientHeight));
    bench::markEnd(kPhotoRead);
    if (picture.isNull())
        return fail("the photo was not read");
    report(kPhotoRead, "photo-read", 1, "photo");

    frmMain window;
    if (!showWindow(window))
        return fail("the window was not shown");
    platform::CommonDialog::setOpenAnswer(
        [file](const platform::CommonDialog &) -> std::optional<QString> { return file; });
    bench::markBegin(kPhotoShown);
    window.kuva_Click();
    redraw();
    bench::markEnd(kPhotoShown);
    platform::CommonDialog::setOpenAnswer({});
    report(kPhotoShown, "photo-shown", 1, "photo");
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString what = argc > 1 ? QString::fromLatin1(argv[1]) : QString();
    // The program folder's media, as an installed game has them beside it.
    platform::setProgramFolder(QCoreApplication::applicationDirPath() + QLatin1String("/.."));
    if (what == QLatin1String("guess"))
        return guesses();
    if (what == QLatin1String("music") && argc > 2)
        return music(argv[2]);
    if (what == QLatin1String("photo") && argc > 2)
        return photo(argv[2]);
    return fail("usage: instructioncount guess | music MIDI | photo JPEG");
}

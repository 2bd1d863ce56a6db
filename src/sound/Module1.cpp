#include "sound/Module1.h"

#include "platform/sound/Mci.h"
#include "platform/system/ShortPath.h"

#include <QByteArray>
#include <QFile>

#include <vector>

namespace Module1 {

MidiPlayerState MidiPlayer;

namespace {

// Room for a short form of 66 characters and its NUL; a longer one gets a buffer of its size.
constexpr std::uint32_t kShortPathBufferLength = 67;
// A path that keeps changing between the calls is given up on after this many.
constexpr int kShortPathAttempts = 4;

std::uint32_t send(const QByteArray &command, platform::HWND callback)
{
    return platform::mciSendStringA(command.constData(), nullptr, 0, callback);
}

// The short form of path, whatever its length; empty when there is none.
QString shortForm(const QString &path)
{
    const QByteArray longPath = QFile::encodeName(path);
    std::vector<char> buffer(kShortPathBufferLength);
    for (int attempt = 0; attempt < kShortPathAttempts; ++attempt) {
        const auto size = static_cast<std::uint32_t>(buffer.size());
        const std::uint32_t length = platform::GetShortPathNameA(longPath.constData(), buffer.data(), size);
        if (length < size)
            return QFile::decodeName(QByteArray(buffer.data(), length));
        // Too small: the answer is the size needed, its NUL included.
        buffer.assign(length, '\0');
    }
    return QString();
}

} // namespace

void PlayMidi()
{
    MidiPlayer.midiFile = shortForm(MidiPlayer.midiFile);
    const QByteArray name = QFile::encodeName(MidiPlayer.midiFile);

    if (!MidiPlayer.deviceOpen) {
        if (send("open " + name + " type sequencer", MidiPlayer.windowHandle) != 0)
            return;
        MidiPlayer.deviceName = MidiPlayer.midiFile;
    }
    if (send("play " + name + " from 0 notify", MidiPlayer.windowHandle) == 0)
        MidiPlayer.deviceOpen = true;
}

void StopMidi()
{
    const QString name = MidiPlayer.deviceName.isEmpty() ? MidiPlayer.midiFile : MidiPlayer.deviceName;
    send("close " + QFile::encodeName(name), nullptr);
    MidiPlayer.deviceOpen = false;
    MidiPlayer.deviceName.clear();
}

void HookWindow()
{
    MidiPlayer.prevWndProc =
        platform::SetWindowLongA(MidiPlayer.windowHandle, platform::GWL_WNDPROC, MidiWindowProc);
}

void UnhookWindow()
{
    platform::SetWindowLongA(MidiPlayer.windowHandle, platform::GWL_WNDPROC, MidiPlayer.prevWndProc);
}

std::intptr_t MidiWindowProc(platform::HWND window, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam)
{
    if (message == platform::MM_MCINOTIFY && wParam == platform::MCI_NOTIFY_SUCCESSFUL)
        PlayMidi();
    return platform::CallWindowProcA(MidiPlayer.prevWndProc, window, message, wParam, lParam);
}

} // namespace Module1

#include "sound/Module1.h"

#include "platform/Mci.h"
#include "platform/ShortPath.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <array>

namespace Module1 {

MidiPlayerState MidiPlayer;

namespace {

// Room for a short form of 66 characters and its NUL.
constexpr std::uint32_t kShortPathBufferLength = 67;

std::uint32_t send(const QByteArray &command, platform::HWND callback)
{
    return platform::mciSendStringA(command.constData(), nullptr, 0, callback);
}

} // namespace

void PlayMidi()
{
    std::array<char, kShortPathBufferLength> buffer{};
    const std::uint32_t length = platform::GetShortPathNameA(
        QFile::encodeName(MidiPlayer.midiFile).constData(), buffer.data(), kShortPathBufferLength);
    // A short form too long for the buffer leaves it unwritten, and that names no device.
    MidiPlayer.midiFile =
        QFile::decodeName(QByteArray(buffer.data(), std::min(length, kShortPathBufferLength)));
    const QByteArray name = QFile::encodeName(MidiPlayer.midiFile);

    if (!MidiPlayer.deviceOpen) {
        if (send("open " + name + " type sequencer", MidiPlayer.windowHandle) != 0)
            return;
    }
    if (send("play " + name + " from 0 notify", MidiPlayer.windowHandle) == 0)
        MidiPlayer.deviceOpen = true;
}

void StopMidi()
{
    send("close " + QFile::encodeName(MidiPlayer.midiFile), nullptr);
    MidiPlayer.deviceOpen = false;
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

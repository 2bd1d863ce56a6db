#pragma once

#include "platform/forms/WindowProc.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>

// The background music player: a MIDI file played on the sequencer device, started again each
// time the device reports the end of the piece to the main window.
namespace Module1 {

struct MidiPlayerState
{
    // The main window's procedure as HookWindow found it; every message is passed on to it.
    platform::WNDPROC prevWndProc = nullptr;
    // The main window: whose procedure is replaced, and the callback window of open and play.
    // Null once that window is gone, so that no later call reaches a window that no longer is.
    QPointer<QWidget> windowHandle;
    // The chosen file; PlayMidi replaces it by its short form, from then on the device's name.
    QString midiFile;
    // True once a play has succeeded, false after every close; while true, no open is sent.
    bool deviceOpen = false;
    // The name the device was opened with, empty while none is open. StopMidi closes by it, so
    // a file moved or deleted while it plays cannot leave the device open under a lost name.
    QString deviceName;
};

extern MidiPlayerState MidiPlayer;

// Opens the device unless it is open, and plays the piece from its beginning with notification.
void PlayMidi();
// Closes the device by the name it was opened with (by midiFile when none was opened);
// deviceOpen becomes false whatever the result.
void StopMidi();
// Puts MidiWindowProc in place of the main window's procedure and keeps the one it replaced.
void HookWindow();
// Puts the kept procedure back; before the first HookWindow nothing changes.
void UnhookWindow();
// Plays the piece again when it has played to its end; passes every message on.
std::intptr_t MidiWindowProc(platform::HWND window, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam);

} // namespace Module1

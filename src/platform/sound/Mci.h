#pragma once

#include "platform/forms/WindowProc.h"
#include "platform/sound/MciCommand.h"

#include <cstdint>
#include <functional>

namespace platform {

// The notice a device posts to its callback window, and the values of its wParam.
constexpr std::uint32_t MM_MCINOTIFY = 953;
constexpr std::uintptr_t MCI_NOTIFY_SUCCESSFUL = 1;
constexpr std::uintptr_t MCI_NOTIFY_SUPERSEDED = 2;
constexpr std::uintptr_t MCI_NOTIFY_ABORTED = 4;
constexpr std::uintptr_t MCI_NOTIFY_FAILURE = 8;

// Sends one command string to the MIDI sequencer device: "open <file> type sequencer",
// "play <file> from 0 notify", "close <file>". The device is addressed by the name it was opened
// with, a long or short path of a MIDI file. Returns 0 or an MciError. A play with notify posts
// MM_MCINOTIFY to callback, its lParam the device's id: MCI_NOTIFY_SUCCESSFUL when the piece has
// played to its end, MCI_NOTIFY_SUPERSEDED when a new play cuts it short, MCI_NOTIFY_ABORTED when
// a close does, MCI_NOTIFY_FAILURE when it cannot go on. returnText, if given, receives an
// empty text.
std::uint32_t mciSendStringA(const char *command, char *returnText, std::uint32_t returnLength,
                             HWND callback);

// The interpreter behind mciSendStringA, for hooks that record commands and pass them on.
std::uint32_t runMciCommand(const char *command, char *returnText, std::uint32_t returnLength, HWND callback);

// Tests record or answer the commands instead; an empty function restores the interpreter.
using MciSendStringHook = std::function<std::uint32_t(const char *command, char *returnText,
                                                      std::uint32_t returnLength, HWND callback)>;
void setMciSendStringHook(MciSendStringHook hook);

} // namespace platform

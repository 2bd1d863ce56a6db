#pragma once

#include <string>
#include <vector>

namespace platform {

// What decides the Qt platform plug-in at start-up: the environment and the command line.
struct DisplaySession
{
    std::string qtPlatform;        // QT_QPA_PLATFORM
    std::string waylandDisplay;    // WAYLAND_DISPLAY
    std::string sessionType;       // XDG_SESSION_TYPE
    std::string x11Display;        // DISPLAY
    bool platformArgument = false; // -platform given on the command line
};

// The plug-in the program asks Qt for, or "" to leave Qt's own choice. On a Wayland desktop
// that also runs an X server (XWayland) this is "xcb": under Wayland a window cannot place
// itself on the screen nor keep out of the task bar, and the game's window does both. A
// platform the user chose, by QT_QPA_PLATFORM or -platform, is always kept.
std::string chooseDisplayPlatform(const DisplaySession &session);

// The session of this process: its environment and its command line.
DisplaySession currentDisplaySession(int argc, char **argv);

// A command line for QApplication: the program's own, with "-platform NAME" added when a
// plug-in was chosen. Keeps the strings alive as long as QApplication needs them.
class PlatformArguments
{
public:
    PlatformArguments(int argc, char **argv, const std::string &platform);

    int &argc() { return m_argc; }
    char **argv() { return m_pointers.data(); }

private:
    std::vector<std::string> m_strings;
    std::vector<char *> m_pointers;
    int m_argc = 0;
};

} // namespace platform

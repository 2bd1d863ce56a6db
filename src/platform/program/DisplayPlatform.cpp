/*
 * Gathers the display settings of the environment and command line into one value, decides from
 * that value alone whether to ask Qt for a plug-in, and builds the argument list that carries the
 * answer. currentDisplaySession() fills what chooseDisplayPlatform() reads, and PlatformArguments
 * takes the chosen name.
 */
#include "platform/program/DisplayPlatform.h"

#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

std::string environment(const char *name)
{
    const char *value = std::getenv(name);
    return value != nullptr ? value : "";
}

} // namespace

std::string chooseDisplayPlatform(const DisplaySession &session)
{
    if (!session.qtPlatform.empty() || session.platformArgument) {
        return {};
    }
    // Either sign of Wayland is enough, but X must be reachable too: XDG_SESSION_TYPE=wayland with
    // DISPLAY=:0 gives "xcb", and with DISPLAY unset an empty answer.
    const bool wayland = !session.waylandDisplay.empty() || session.sessionType == "wayland";
    if (wayland && !session.x11Display.empty()) {
        return "xcb";
    }
    return {};
}

DisplaySession currentDisplaySession(int argc, char **argv)
{
    DisplaySession session;
    session.qtPlatform = environment("QT_QPA_PLATFORM");
    session.waylandDisplay = environment("WAYLAND_DISPLAY");
    session.sessionType = environment("XDG_SESSION_TYPE");
    session.x11Display = environment("DISPLAY");
    for (int i = 1; i < argc; ++i) {
        // Qt takes "-platform NAME" with one dash or two.
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) {
            session.platformArgument = true;
        }
    }
    return session;
}

PlatformArguments::PlatformArguments(int argc, char **argv, const std::string &platform)
{
    m_strings.assign(argv, argv + argc);
    if (!platform.empty()) {
        m_strings.emplace_back("-platform");
        m_strings.push_back(platform);
    }
    // Pointers are taken only after the last string is added, since growing the vector can move
    // the strings.
    for (std::string &s : m_strings) {
        m_pointers.push_back(s.data());
    }
    m_argc = static_cast<int>(m_strings.size());
    // argv ends with a null pointer, as the C runtime's does.
    m_pointers.push_back(nullptr);
}

} // namespace platform

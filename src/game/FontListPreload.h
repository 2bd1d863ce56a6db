#pragma once

#include <thread>

// Reads the system's font list (fontconfig's configuration and every installed face) on a
// second thread while the game window is being built. The list is one for the whole program,
// guarded by Qt's own lock, so the window's first measured text finds it read, or waits only
// for the rest of it. Needs a QGuiApplication; the destructor waits for the thread.
class FontListPreload
{
public:
    FontListPreload();
    ~FontListPreload();
    FontListPreload(const FontListPreload &) = delete;
    FontListPreload &operator=(const FontListPreload &) = delete;
    FontListPreload(FontListPreload &&) = delete;
    FontListPreload &operator=(FontListPreload &&) = delete;

    // Waits until the list has been read.
    void wait();

private:
    std::thread m_thread;
};

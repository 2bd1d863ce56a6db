#include "game/FontListPreload.h"

#include <QFontDatabase>
#include <QStringList>

FontListPreload::FontListPreload()
    // Asking for the families makes Qt read the whole list once, under its lock.
    : m_thread([] { static_cast<void>(QFontDatabase::families()); })
{}

FontListPreload::~FontListPreload()
{
    wait();
}

void FontListPreload::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

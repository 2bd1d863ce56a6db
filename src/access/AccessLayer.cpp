#include "access/AccessLayer.h"

#include "access/BoardAccessibility.h"
#include "access/ClientAreaAccessible.h"
#include "access/KeyboardPlay.h"
#include "game/frmMain.h"

#include <QAccessible>

namespace {

void installFactoryOnce()
{
    static const bool installed = [] {
        QAccessible::installFactory(&ClientAreaAccessible::create);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

void installAccessLayer(frmMain &window)
{
    // Before anyone asks for the client area's interface, so it is ours.
    installFactoryOnce();
    // Both are owned by the window through their Qt parents.
    new BoardAccessibility(window);
    new KeyboardPlay(window);
}

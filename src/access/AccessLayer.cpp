#include "access/AccessLayer.h"

#include "access/BoardAccessibility.h"
#include "access/KeyboardPlay.h"
#include "game/frmMain.h"

void installAccessLayer(frmMain &window)
{
    // Both are owned by the window through their Qt parents.
    new BoardAccessibility(window);
    new KeyboardPlay(window);
}

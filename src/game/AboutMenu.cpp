#include "about/AboutLauncher.h"
#include "about/frmAbout.h"
#include "game/frmMain.h"
#include "platform/forms/WindowTraits.h"

void frmMain::rop23_Click()
{
    showAboutDialog();
    // The About window has no owner, so no window manager need give the
    // keyboard back to the game when it closes.
    if (frmAbout *about = currentAboutDialog())
        platform::returnFocusOnClose(about, this);
}

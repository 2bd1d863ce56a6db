/*
 * Shows the about dialog from the main form's click handler.
 */
#include "about/AboutLauncher.h"
#include "game/frmMain.h"

void frmMain::rop23_Click()
{
    showAboutDialog();
}

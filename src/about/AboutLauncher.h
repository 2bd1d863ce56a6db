#pragma once

class frmAbout;

// What "Tietoja" does: opens the About window, modeless and without an
// owner, or brings the one already open to the front.
void showAboutDialog();

// The About window that is open now, or null.
frmAbout *currentAboutDialog();

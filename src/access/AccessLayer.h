#pragma once

class frmMain;

// Lets a child play the game window without the mouse or without sight: the
// screen-reader descriptions of the window and play by typing. The layer
// listens to the window's signals and lives as long as the window does.
// Install it before the first game, so it hears that game start.
void installAccessLayer(frmMain &window);

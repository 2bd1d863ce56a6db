#pragma once

class QMainWindow;

// Fills window with what the bare baseline shows: a client area of the game's
// size, a menu bar, 28 push buttons and a few labels, and nothing else.
void buildBaselineWindow(QMainWindow &window);

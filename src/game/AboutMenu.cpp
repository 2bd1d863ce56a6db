#include "game/frmMain.h"

void frmMain::rop23_Click() {}

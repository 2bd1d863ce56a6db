#include "game/frmMain.h"

void frmMain::kuva_Click() {}
void frmMain::väri_Click() {}

#include "game/frmMain.h"

void frmMain::musa_on_Click() {}
void frmMain::musa_off_Click() {}
void frmMain::Form_Unload(int &cancel)
{
    Q_UNUSED(cancel);
}

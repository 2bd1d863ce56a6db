#include "game/frmMain.h"

void frmMain::tuo_näkyviin() {}
void frmMain::Piilota() {}
void frmMain::piilota_nappulat() {}
void frmMain::näytä_nappulat() {}
void frmMain::mnuon_Click() {}
void frmMain::mnuoff_Click() {}
void frmMain::Option1_Click() {}
void frmMain::Option2_Click() {}
void frmMain::Option3_Click() {}
void frmMain::Command2_Click() {}
void frmMain::Timer1_Timer() {}
void frmMain::timeOutSequence() {}

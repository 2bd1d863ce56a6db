#include "game/frmMain.h"

void frmMain::cmdLetter_Click(int Index)
{
    Q_UNUSED(Index);
}
bool frmMain::AddGallowsPiece()
{
    return false;
}
void frmMain::näytäsana_Click() {}
void frmMain::älänäytä_Click() {}
void frmMain::winSequence() {}
void frmMain::lossSequence() {}
void frmMain::playSound(const QString &relativePath)
{
    Q_UNUSED(relativePath);
}

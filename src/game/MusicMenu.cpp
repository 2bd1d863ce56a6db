/*
 * Lets the player pick a MIDI file, plays it and stops it, with the window hooked while the music
 * is on. Starting goes through a stop and unhook both before the dialog opens and again before
 * playback. Closing the window runs the same pair.
 */
#include "game/frmMain.h"
#include "platform/dialogs/CommonDialog.h"
#include "platform/program/ProgramFolder.h"
#include "sound/Module1.h"

#include <QCoreApplication>

namespace {
const char *const kMusicFolder = "\\voice";
const char *const kMusicFilter = "Midi tiedostot (*.mid)|*.mid";
} // namespace

void frmMain::musa_on_Click()
{
    CommonDialog1->setFileName(QString());
    musa_off_Click();
    CommonDialog1->setInitDir(platform::programPath(QString::fromLatin1(kMusicFolder)));
    CommonDialog1->setFilter(QString::fromLatin1(kMusicFilter));
    CommonDialog1->showOpen(this);
    Module1::MidiPlayer.windowHandle = this;
    Module1::MidiPlayer.midiFile = CommonDialog1->fileName();
    Module1::StopMidi();
    Module1::UnhookWindow();
    // Notices still queued from the device just closed reach the window's own
    // procedure here, before the hook is back, and start nothing.
    QCoreApplication::processEvents();
    Module1::PlayMidi();
    Module1::HookWindow();
}

void frmMain::musa_off_Click()
{
    Module1::StopMidi();
    Module1::UnhookWindow();
}

void frmMain::Form_Unload(int &cancel)
{
    Q_UNUSED(cancel);
    Module1::StopMidi();
    Module1::UnhookWindow();
}

bool frmMain::event(QEvent *event)
{
    // The lambda names QMainWindow::event explicitly, because a plain event(e) would enter this
    // override again and recurse.
    return platform::routeWindowEvent(this, event, [this](QEvent *e) { return QMainWindow::event(e); });
}

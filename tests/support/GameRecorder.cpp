/*
 * Makes a temporary program folder and puts hooks over sounds, message boxes and random numbers,
 * so that a game run by a test leaves a list of events and draws a known word. The files in the
 * folder are mere stubs, since the sound hook records a name and reports success without reading
 * them.
 */
#include "support/GameRecorder.h"

#include "game/frmMain.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/forms/LetterKey.h"
#include "platform/program/ProgramFolder.h"
#include "platform/program/Random.h"
#include "platform/sound/Sound.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testsupport {

GameRecorder::GameRecorder()
{
    QDir(m_folder.path()).mkdir(QStringLiteral("voice"));
    for (const char *name : {"done.wav", "voitit.wav", "end.wav", "ok.wav"}) {
        QFile file(m_folder.path() + QStringLiteral("/voice/") + QString::fromLatin1(name));
        file.open(QIODevice::WriteOnly);
        file.write("RIFF");
    }
    platform::setProgramFolder(m_folder.path());
    platform::setSoundPlayer([this](const QString &path, unsigned) {
        const QString event = QStringLiteral("sound:") + QFileInfo(path).fileName();
        if (onEvent)
            onEvent(event);
        events << event;
        return true;
    });
    platform::setMessageBoxHook([this](const QString &text, const QString &title) {
        const QString event = QStringLiteral("box:") + title + QLatin1Char('|') + text;
        if (onEvent)
            onEvent(event);
        events << event;
    });
    // The added half aims at the middle of the slot, so that rounding cannot tip it into a
    // neighbour: slot 3 gives 3.5 / 326.
    platform::setRandomSource([this] { return (m_slot + 0.5) / 326.0; });
}

GameRecorder::~GameRecorder()
{
    // The hooks hold a pointer to this object, so they must go before it does.
    platform::setRandomSource({});
    platform::setMessageBoxHook({});
    platform::setSoundPlayer({});
    platform::setProgramFolder(QString());
}

void GameRecorder::drawSlot(int slot)
{
    m_slot = slot;
}

void clickLetter(frmMain &window, QChar letter)
{
    // Does nothing when no key bears the letter.
    for (platform::LetterKey *key : window.cmdLetter) {
        if (key->text() == QString(letter)) {
            window.cmdLetter_Click(key->index());
            return;
        }
    }
}

} // namespace testsupport

#pragma once

#include <QStringList>
#include <QTemporaryDir>

#include <functional>

class frmMain;

namespace testsupport {

// Sets up a program folder with the four sound files, draws a chosen word,
// and records the sounds played and message boxes shown, in order, instead of
// playing and showing them. While it lives the recording hooks are in place.
class GameRecorder
{
public:
    GameRecorder();
    ~GameRecorder();
    GameRecorder(const GameRecorder &) = delete;
    GameRecorder &operator=(const GameRecorder &) = delete;

    // Every following draw picks the word in this slot of the word table.
    void drawSlot(int slot);

    // Entries "sound:done.wav" and "box:<title>|<text>", in order.
    QStringList events;

    // Runs at each sound and each box, before it is recorded, so a test can
    // look at the window as it is at that moment.
    std::function<void(const QString &event)> onEvent;

    QString programFolder() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
    int m_slot = 0;
};

// Clicks the key with the given caption through the game's handler.
void clickLetter(frmMain &window, QChar letter);

} // namespace testsupport

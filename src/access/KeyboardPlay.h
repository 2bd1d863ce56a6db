#pragma once

#include <QObject>

class frmMain;
class QWidget;

// Lets the player guess by typing. A letter typed while the game window or
// one of its controls has the keyboard focus clicks the letter's key, as the
// mouse would, when that key is on show and enabled. Letters come as key
// presses or as the text an input method commits (dead keys, compose). A key
// held down guesses once, and nothing is guessed while a modal box or dialog
// is open. Keys that are not letters keep their own meaning, except on a
// control that is hidden or disabled, which takes no key at all.
class KeyboardPlay : public QObject
{
public:
    explicit KeyboardPlay(frmMain &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QWidget *control);
    bool guess(const QString &typed);
    bool isOutOfPlay(const QObject *watched) const;

    const frmMain &m_window;
};

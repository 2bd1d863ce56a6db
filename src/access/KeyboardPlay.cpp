#include "access/KeyboardPlay.h"

#include "access/TypedLetter.h"
#include "game/frmMain.h"
#include "platform/forms/LetterKey.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

KeyboardPlay::KeyboardPlay(frmMain &window) : QObject(&window), m_window(window)
{
    watch(&window);
    for (QWidget *control :
         std::initializer_list<QWidget *>{window.Option1, window.Option2, window.Option3, window.Command2})
        watch(control);
    for (platform::LetterKey *key : window.cmdLetter)
        watch(key);
}

void KeyboardPlay::watch(QWidget *control)
{
    // Dead keys and compose sequences reach only a focus widget that takes
    // input methods; what they compose comes as a commit, never as a key press.
    control->setAttribute(Qt::WA_InputMethodEnabled);
    control->setInputMethodHints(control->inputMethodHints() | Qt::ImhNoPredictiveText);
    control->installEventFilter(this);
}

bool KeyboardPlay::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        if (isOutOfPlay(watched))
            return true;
        const auto *press = static_cast<QKeyEvent *>(event);
        constexpr Qt::KeyboardModifiers kCommandModifiers =
            Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
        if (press->isAutoRepeat() || (press->modifiers() & kCommandModifiers) != Qt::NoModifier)
            return false;
        return guess(press->text());
    }
    case QEvent::KeyRelease:
        return isOutOfPlay(watched);
    case QEvent::InputMethod:
        return guess(static_cast<QInputMethodEvent *>(event)->commitString());
    default:
        return false;
    }
}

bool KeyboardPlay::isOutOfPlay(const QObject *watched) const
{
    // A control that is hidden or disabled takes no key, even if the focus was
    // left on it: Space would click a button nobody sees.
    if (watched == &m_window)
        return false;
    const auto *control = static_cast<const QWidget *>(watched);
    return !control->isVisible() || !control->isEnabled();
}

bool KeyboardPlay::guess(const QString &typed)
{
    // A modal box or dialog owns the keyboard while it is open.
    if (QApplication::activeModalWidget() != nullptr)
        return false;
    QStringList captions;
    for (const platform::LetterKey *key : m_window.cmdLetter)
        captions << key->text();
    const int index = typedletter::captionIndex(typed, captions);
    if (index < 0)
        return false;
    platform::LetterKey *key = m_window.cmdLetter.at(static_cast<std::size_t>(index));
    if (!key->isVisible() || !key->isEnabled())
        return false;
    // The same road as a click with the mouse, from the key's click on.
    key->click();
    return true;
}

#pragma once

#include <QApplication>
#include <QStringList>
#include <QTimer>

#include <functional>

class QFileDialog;
class QWidget;

namespace testsupport {

// Waits for the modal dialog of type T that the code under test opens to
// become the active window, then lets the test look at it and close it, as a
// person would.
template <typename T> void whenDialogOpens(std::function<void(T *)> handle)
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, handle] {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        if (dialog != nullptr && dialog->isActiveWindow()) {
            poll->stop();
            poll->deleteLater();
            handle(dialog);
        }
    });
    poll->start(10);
}

// What typing a name into the open-file dialog did.
struct TypedName
{
    // The Return closed the dialog.
    bool closed = false;
    // "title|text" of every other window that came up meanwhile; each was
    // closed so that the test goes on.
    QStringList otherWindows;
};

// Types a name into the open-file dialog's file-name field and presses
// Return, as a person does. A dialog left open is cancelled so that the test
// fails instead of waiting for ever.
TypedName typeNameAndReturn(QFileDialog *dialog, const QString &name);

// Every label, button and title of a window: the words a person reads there.
QStringList textsShownIn(QWidget *window);

} // namespace testsupport

#include "platform/dialogs/MessageBox.h"

#include <QMessageBox>

namespace platform {

namespace {
MessageBoxHook &hook()
{
    static MessageBoxHook current;
    return current;
}
} // namespace

void messageBox(QWidget *parent, const QString &text, const QString &title)
{
    if (hook()) {
        hook()(text, title);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    // The keyboard goes back to the window the box belonged to, where some
    // window managers (openbox) would leave it nowhere.
    if (parent != nullptr && parent->window()->isVisible())
        parent->window()->activateWindow();
}

void setMessageBoxHook(MessageBoxHook newHook)
{
    hook() = std::move(newHook);
}

} // namespace platform

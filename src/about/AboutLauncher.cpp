#include "about/AboutLauncher.h"

#include "about/frmAbout.h"

#include <QPointer>

namespace {
QPointer<frmAbout> &openDialog()
{
    static QPointer<frmAbout> dialog;
    return dialog;
}
} // namespace

void showAboutDialog()
{
    QPointer<frmAbout> &dialog = openDialog();
    // A closed window lingers hidden until its deferred deletion; it is gone
    // as far as the menu is concerned.
    if (dialog.isNull() || !dialog->isVisible())
        dialog = new frmAbout(nullptr);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

frmAbout *currentAboutDialog()
{
    frmAbout *dialog = openDialog();
    return dialog != nullptr && dialog->isVisible() ? dialog : nullptr;
}

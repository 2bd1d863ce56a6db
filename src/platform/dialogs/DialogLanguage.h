#pragma once

#include <QString>

// Qt's own Finnish translation for the open-file and colour dialogs, so that
// they speak the game's language whatever the user's locale is. It is read
// right before a dialog is built, never at start-up, which stays light.
namespace platform::dialoglanguage {

// Installs the translation the first time it can be read; afterwards it stays
// for the run. While the file is missing or unreadable nothing is installed,
// the dialogs stay in English and the next dialog tries again.
void prepare();

// Whether the translation is installed.
bool installed();

// The folder the translation is read from: Qt's translations folder unless a
// test gives its own. An empty folder restores Qt's.
void setFolder(const QString &folder);

} // namespace platform::dialoglanguage

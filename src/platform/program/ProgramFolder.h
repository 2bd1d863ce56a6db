#pragma once

#include <QString>

namespace platform {

// The folder that holds the program; media paths are this folder followed by
// a relative part written with backslashes, such as "\voice\done.wav".
QString programFolder();

// Tests point the program folder at a fixture folder; an empty text restores
// the folder of the running executable.
void setProgramFolder(const QString &folder);

// Joins a backslash-separated relative part to the program folder as a
// native path.
QString programPath(const QString &relative);

} // namespace platform

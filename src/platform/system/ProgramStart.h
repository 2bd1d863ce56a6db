#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

// Starts the program a command line names and returns without waiting for it
// or keeping hold of it. The line is split into the program and its arguments
// the way QProcess::splitCommand does (blanks separate, double quotes group,
// three double quotes stand for one); nothing else in it means anything, as
// no shell ever sees it. Returns false when the line is empty or the program
// cannot be run.
bool startProgram(const QString &commandLine);

// The command-line form of a program path, quoted when blanks or quotes in it
// would otherwise split it.
QString quoteProgramPath(const QString &path);

// Tests see the program and arguments instead of a start; the hook's result
// stands for the start's. An empty function restores real starts.
using ProgramStartHook = std::function<bool(const QString &program, const QStringList &arguments)>;
void setProgramStartHook(ProgramStartHook hook);

} // namespace platform

/*
 * Splits a command line and starts the program detached, and quotes paths so that they survive
 * that splitting. The hook is consulted after the split, so tests see the same program and
 * arguments as a real start would get.
 */
#include "platform/system/ProgramStart.h"

#include <QProcess>

#include <algorithm>

namespace platform {

namespace {
ProgramStartHook &hook()
{
    static ProgramStartHook current;
    return current;
}
} // namespace

bool startProgram(const QString &commandLine)
{
    QStringList arguments = QProcess::splitCommand(commandLine);
    if (arguments.isEmpty())
        return false;
    const QString program = arguments.takeFirst();
    if (hook())
        return hook()(program, arguments);
    return QProcess::startDetached(program, arguments);
}

QString quoteProgramPath(const QString &path)
{
    const bool needsQuotes = path.isEmpty() || path.contains(QLatin1Char('"')) ||
                             std::any_of(path.cbegin(), path.cend(), [](QChar c) { return c.isSpace(); });
    if (!needsQuotes)
        return path;
    QString quoted = path;
    // Inner quotes are tripled before the outer pair is added, or the outer ones would be tripled
    // too: a "b" becomes "a """b"""".
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void setProgramStartHook(ProgramStartHook newHook)
{
    hook() = std::move(newHook);
}

} // namespace platform

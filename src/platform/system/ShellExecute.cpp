/*
 * Hands a file or address to the desktop's opener and reports the outcome as a number. A hook,
 * when set, gets the request before the verb and target are checked; parameters, directory and
 * window arguments matter to it alone.
 */
#include "platform/system/ShellExecute.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace platform {

namespace {
ShellExecuteHook &hook()
{
    static ShellExecuteHook current;
    return current;
}

// Both failure codes must stay at or below kShellExecuteFailedMax (32) and kDone above it, as
// callers tell success by that limit.
constexpr std::intptr_t kFileNotFound = 2;
constexpr std::intptr_t kNoAssociation = 31;
constexpr std::intptr_t kDone = 42;

bool openWithDesktop(const QString &file)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!opener.isEmpty())
        return QProcess::startDetached(opener, {file});
    // Without xdg-open Qt still knows some desktops' own openers.
    return QDesktopServices::openUrl(QUrl::fromUserInput(file));
}
} // namespace

std::intptr_t ShellExecuteA(QWidget *owner, const char *operation, const char *file, const char *parameters,
                            const char *directory, int showCommand)
{
    // A null operation counts as "open", also for the hook.
    const QString verb = QString::fromLocal8Bit(operation ? operation : "open");
    const QString target = QString::fromLocal8Bit(file ? file : "");
    if (hook()) {
        return hook()(owner, verb, target, QString::fromLocal8Bit(parameters ? parameters : ""),
                      QString::fromLocal8Bit(directory ? directory : ""), showCommand);
    }
    if (verb.compare(QLatin1String("open"), Qt::CaseInsensitive) != 0)
        return kNoAssociation;
    if (target.isEmpty())
        return kFileNotFound;
    // With xdg-open, kDone means that the opener was started, not that it managed to show the
    // target.
    return openWithDesktop(target) ? kDone : kNoAssociation;
}

void setShellExecuteHook(ShellExecuteHook newHook)
{
    hook() = std::move(newHook);
}

} // namespace platform

/*
 * Resolves media paths against the executable's folder, or against an override kept in a
 * function-local static.
 */
#include "platform/program/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace platform {

namespace {
QString &overriddenFolder()
{
    static QString folder;
    return folder;
}
} // namespace

QString programFolder()
{
    if (!overriddenFolder().isEmpty())
        return overriddenFolder();
    return QCoreApplication::applicationDirPath();
}

void setProgramFolder(const QString &folder)
{
    overriddenFolder() = folder;
}

QString programPath(const QString &relative)
{
    QString part = relative;
    part.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // No separator is added between the two, so the part must begin with its own.
    return QDir::toNativeSeparators(programFolder() + part);
}

} // namespace platform

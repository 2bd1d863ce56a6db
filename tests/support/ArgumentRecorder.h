#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

namespace testsupport {

// Writes an executable file; true when it could be written.
inline bool writeExecutable(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return false;
    file.close();
    return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                               QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
}

// A harmless program that writes the arguments it was started with to
// recordFile, one a line, and does nothing else. The record appears whole.
inline bool writeArgumentRecorder(const QString &programPath, const QString &recordFile)
{
    const QByteArray quoted = "'" + recordFile.toLocal8Bit() + "'";
    return writeExecutable(programPath, "#!/bin/sh\n"
                                        "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > " +
                                            quoted + ".part && /bin/mv " + quoted + ".part " + quoted + "\n");
}

// The arguments a recorder wrote, or an empty list while there is no record.
inline QStringList recordedArguments(const QString &recordFile)
{
    QFile file(recordFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace testsupport

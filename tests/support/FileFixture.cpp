/*
 * Creates one chosen kind of file system entry for a test and lists what a folder holds. The link
 * kinds share one rule: what they point to lies beside the link.
 */
#include "support/FileFixture.h"

#include "support/WavFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace testsupport {

bool makeNode(const QString &path, Node kind, const QByteArray &contents)
{
    // For "a.wav" the target is "a.wav.target", so it also turns up in a listing of the folder.
    const QString linkTarget = path + QStringLiteral(".target");
    if (kind != Node::Nothing && !QDir().mkpath(QFileInfo(path).path()))
        return false;
    switch (kind) {
    case Node::Nothing:
        return true;
    case Node::File:
        return writeFile(path, contents);
    case Node::Folder:
        return QDir().mkpath(path);
    case Node::Fifo:
        return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
    case Node::LinkToFile:
        return writeFile(linkTarget, contents) && QFile::link(linkTarget, path);
    case Node::LinkToFolder:
        return QDir().mkpath(linkTarget) && QFile::link(linkTarget, path);
    case Node::DanglingLink:
        // Linking does not need an existing target, and none is created here.
        return QFile::link(linkTarget, path);
    case Node::LinkToDevice:
        return QFile::link(QStringLiteral("/dev/zero"), path);
    }
    return false;
}

QStringList entriesBelow(const QString &folder)
{
    QStringList entries;
    // Without QDir::System the listing would omit FIFOs and broken links.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << it.next();
    // Directory order is unspecified; sorting makes two listings comparable.
    entries.sort();
    return entries;
}

} // namespace testsupport

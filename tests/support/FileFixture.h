#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QStringList>

namespace testsupport {

// The kinds of thing a media path can name on disk.
enum class Node {
    Nothing,
    File,
    Folder,
    Fifo,
    LinkToFile,
    LinkToFolder,
    DanglingLink,
    LinkToDevice,
};

// Puts a node of the given kind at path, making the folders above it; a file,
// or the file a link points to, holds contents. False when that fails.
bool makeNode(const QString &path, Node kind, const QByteArray &contents = {});

// Every file, folder and link below folder, hidden ones included, sorted.
QStringList entriesBelow(const QString &folder);

} // namespace testsupport

Q_DECLARE_METATYPE(testsupport::Node)

#include "platform/system/FileLookup.h"

#include <QFile>

#include <sys/stat.h>

namespace platform {

QString findFile(const QString &path)
{
    // A NUL would cut the native name short and name some other file.
    if (path.isEmpty() || path.contains(QChar(u'\0')))
        return {};
    const QByteArray nativePath = QFile::encodeName(path);
    struct stat info
    {
    };
    if (::stat(nativePath.constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    QString name = path.section(QLatin1Char('/'), -1);
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        return {};
    return name;
}

} // namespace platform

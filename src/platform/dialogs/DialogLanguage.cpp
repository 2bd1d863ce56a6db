#include "platform/dialogs/DialogLanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include <memory>

namespace platform::dialoglanguage {

namespace {
const QString kFileName = QStringLiteral("qtbase_fi.qm");

QString &folderGiven()
{
    static QString folder;
    return folder;
}

// Owned by the application once installed, so it goes with it.
QPointer<QTranslator> &translator()
{
    static QPointer<QTranslator> installedTranslator;
    return installedTranslator;
}
} // namespace

void prepare()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (translator() != nullptr || app == nullptr)
        return;
    const QString folder =
        folderGiven().isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folderGiven();
    // Only this exact file: QTranslator would otherwise go on to shorter names.
    if (!QFileInfo(QDir(folder).filePath(kFileName)).isFile())
        return;
    auto fresh = std::make_unique<QTranslator>(app);
    if (fresh->load(kFileName, folder) && !fresh->isEmpty() &&
        QCoreApplication::installTranslator(fresh.get()))
        translator() = fresh.release();
}

bool installed()
{
    return translator() != nullptr;
}

void setFolder(const QString &folder)
{
    folderGiven() = folder;
}

} // namespace platform::dialoglanguage

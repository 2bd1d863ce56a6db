#include "platform/forms/FontFamily.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

#include <array>

namespace platform {

namespace {

struct StandIns
{
    QStringView family;
    std::array<QStringView, 4> standIns;
};

// The metric aliases fontconfig itself ships, in its order of preference.
constexpr StandIns kStandIns[] = {
    {u"Arial", {u"Arimo", u"Liberation Sans", u"Albany", u"Albany AMT"}},
    {u"Times New Roman", {u"Tinos", u"Liberation Serif", u"Thorndale", u"Thorndale AMT"}},
};

QString lookUp(const QString &family)
{
    for (const StandIns &entry : kStandIns) {
        if (family.compare(entry.family, Qt::CaseInsensitive) != 0)
            continue;
        // The list of installed families comes from the font database Qt
        // reads once anyway; nothing is matched for it.
        const QStringList installed = QFontDatabase::families();
        if (installed.contains(family, Qt::CaseInsensitive))
            return family;
        for (QStringView standIn : entry.standIns) {
            if (installed.contains(standIn, Qt::CaseInsensitive))
                return standIn.toString();
        }
        break;
    }
    return family;
}

} // namespace

QString installedFamily(const QString &family)
{
    static QHash<QString, QString> known;
    auto found = known.constFind(family);
    if (found == known.constEnd())
        found = known.insert(family, lookUp(family));
    return found.value();
}

} // namespace platform

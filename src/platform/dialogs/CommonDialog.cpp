#include "platform/dialogs/CommonDialog.h"

#include "platform/dialogs/DialogLanguage.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QSettings>
#include <QStringList>

namespace platform {

namespace {
CommonDialog::OpenAnswer &openAnswer()
{
    static CommonDialog::OpenAnswer answer;
    return answer;
}

CommonDialog::ColorAnswer &colorAnswer()
{
    static CommonDialog::ColorAnswer answer;
    return answer;
}

// Qt's file and colour dialogs keep their history in the user's settings file
// (~/.config/QtProject.conf) when they close. The game writes nothing, so
// user-scope settings are pointed where no folder can ever be made: they stay
// in memory and go with the process.
void keepDialogSettingsInMemory()
{
    static const bool done = [] {
        const QString nowhere = QStringLiteral("/dev/null/zorvanti");
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, nowhere);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, nowhere);
        return true;
    }();
    Q_UNUSED(done);
}
} // namespace

void CommonDialog::setOpenAnswer(OpenAnswer answer)
{
    openAnswer() = std::move(answer);
}

void CommonDialog::setColorAnswer(ColorAnswer answer)
{
    colorAnswer() = std::move(answer);
}

QString CommonDialog::qtFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString &description = parts.at(i);
        QString patterns = parts.at(i + 1);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Qt reads the patterns from the last parentheses of an entry.
        entries << (description.endsWith(QLatin1Char(')')) && description.contains(patterns)
                        ? description
                        : description + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return entries.join(QStringLiteral(";;"));
}

bool CommonDialog::showOpen(QWidget *parent)
{
    std::optional<QString> chosen;
    if (openAnswer()) {
        chosen = openAnswer()(*this);
    } else {
        keepDialogSettingsInMemory();
        dialoglanguage::prepare();
        QFileDialog dialog(parent, QString(), m_initDir, qtFilter(m_filter));
        // Any typed name is taken, a missing file included, without Qt's
        // "File not found" box: the caller treats it as any file it cannot
        // use. With AcceptOpen the dialog stays an open dialog that never
        // asks to replace a file.
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        const QString preset = m_fileName.trimmed();
        if (!preset.isEmpty())
            dialog.selectFile(preset);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().constFirst();
    }
    if (!chosen)
        return false;
    m_fileName = *chosen;
    return true;
}

bool CommonDialog::showColor(QWidget *parent)
{
    std::optional<ColorValue> chosen;
    if (colorAnswer()) {
        chosen = colorAnswer()(*this);
    } else {
        keepDialogSettingsInMemory();
        dialoglanguage::prepare();
        const QColor initial = (m_flags & CC_RGBINIT) != 0 ? toQColor(m_color) : QColor(Qt::black);
        QColorDialog dialog(initial, parent);
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        if (dialog.exec() == QDialog::Accepted)
            chosen = fromQColor(dialog.selectedColor());
    }
    if (!chosen)
        return false;
    m_color = *chosen;
    return true;
}

} // namespace platform

/*
 * Runs a modal file or colour dialog, or asks an installed answer function instead, and stores the
 * result in the object. showOpen() and showColor() share one pattern: collect an optional choice,
 * return false with the member untouched when it is empty, otherwise store it and return true. The
 * answer functions are static, so they serve all CommonDialog objects until replaced.
 */
#include "platform/CommonDialog.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QStringList>

namespace platform {

namespace {
CommonDialog::OpenAnswer &openAnswer()
{
    // Built on first use, so a setter works even while other static objects are still being
    // initialised.
    static CommonDialog::OpenAnswer answer;
    return answer;
}

CommonDialog::ColorAnswer &colorAnswer()
{
    static CommonDialog::ColorAnswer answer;
    return answer;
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

// Walks the parts in pairs and drops a last part that has no partner. "Kuvat|*.jpg;*.bmp" becomes
// "Kuvat (*.jpg *.bmp)", while "Kuvat (*.jpg)|*.jpg" keeps its description unchanged.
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
        QFileDialog dialog(parent, QString(), m_initDir, qtFilter(m_filter));
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        // Trimmed for the preset only; after a cancel m_fileName still has its blanks.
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
        // Without CC_RGBINIT the stored colour is ignored and the dialog starts on black.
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

#pragma once

#include "platform/forms/Colors.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace platform {

// One dialog component serving as the open-file dialog and as the colour
// dialog. Its properties keep their values from one use to the next.
class CommonDialog
{
public:
    // The colour dialog opens on the current colour when this flag is set.
    static constexpr int CC_RGBINIT = 1;

    const QString &fileName() const { return m_fileName; }
    void setFileName(const QString &name) { m_fileName = name; }
    const QString &initDir() const { return m_initDir; }
    void setInitDir(const QString &dir) { m_initDir = dir; }
    // Description and pattern pairs joined by "|", e.g. "Kuvat (*.jpg)|*.jpg".
    const QString &filter() const { return m_filter; }
    void setFilter(const QString &filter) { m_filter = filter; }
    int flags() const { return m_flags; }
    void setFlags(int flags) { m_flags = flags; }
    ColorValue color() const { return m_color; }
    void setColor(ColorValue color) { m_color = color; }

    // Shows the open-file dialog and waits; a chosen file, or any name typed
    // into it whether the file is there or not, becomes the file name, a
    // cancel leaves it as it was. True when a name was chosen.
    bool showOpen(QWidget *parent);
    // Shows the colour dialog and waits, opening on the current colour when
    // the flags hold CC_RGBINIT; a chosen colour becomes the colour, a cancel
    // leaves it as it was. True when a colour was chosen.
    bool showColor(QWidget *parent);

    // Tests answer the dialogs themselves: return the choice, or nothing for
    // a cancel. Empty functions restore the real dialogs.
    using OpenAnswer = std::function<std::optional<QString>(const CommonDialog &)>;
    using ColorAnswer = std::function<std::optional<ColorValue>(const CommonDialog &)>;
    static void setOpenAnswer(OpenAnswer answer);
    static void setColorAnswer(ColorAnswer answer);

    // The filter in the form Qt's file dialog takes.
    static QString qtFilter(const QString &filter);

private:
    QString m_fileName;
    QString m_initDir;
    QString m_filter;
    int m_flags = 0;
    ColorValue m_color = 0;
};

} // namespace platform

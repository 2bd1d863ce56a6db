/*
 * Matches typed text to a caption by equality, without case folding; the first match wins.
 */
#include "access/TypedLetter.h"

namespace typedletter {

int captionIndex(const QString &typed, const QStringList &captions)
{
    const QString letter = typed.normalized(QString::NormalizationForm_C);
    // Empty text, as from an input method that commits nothing, ends here.
    if (letter.size() != 1)
        return -1;
    for (qsizetype i = 0; i < captions.size(); ++i) {
        const QString &caption = captions.at(i);
        if (letter == caption || letter == caption.toLower())
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace typedletter

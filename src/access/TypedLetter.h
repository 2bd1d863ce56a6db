#pragma once

#include <QString>
#include <QStringList>

namespace typedletter {

// The index of the caption that a typed text stands for, or -1. The text must
// be one character, the caption itself or its lower-case form, after composing
// a letter with a combining mark (so "a" followed by U+0308 is "ä"). Letters
// that only fold to a caption, such as a dotless i, stand for none.
int captionIndex(const QString &typed, const QStringList &captions);

} // namespace typedletter

#pragma once

#include <QString>

namespace platform {

// The installed family that draws text asked for in family. A family the
// system lacks is otherwise found by fontconfig with a sorted search through
// all its fonts the first time any size of it is drawn; for the common faces
// whose free metric-compatible stand-ins are well known, the first stand-in
// installed is named at once instead, in the order fontconfig's own metric
// aliases give them, so the text looks the same. Any other family, or one with
// no stand-in installed, comes back as it is and is left to fontconfig.
QString installedFamily(const QString &family);

} // namespace platform

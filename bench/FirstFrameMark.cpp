// Loaded into the game with LD_PRELOAD by scripts/count-instructions: the first time a window
// is flushed to the display is the first frame, where the count ends, and the program with it.
#include "InstructionMark.h"

#include <QBackingStore>

#include <unistd.h>

void QBackingStore::flush(const QRegion &, QWindow *, const QPoint &)
{
    bench::markEnd(0);
    ::_exit(0);
}

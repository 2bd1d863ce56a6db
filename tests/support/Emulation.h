#pragma once

#include <QString>

namespace testsupport {

// The emulator this process runs under (qemu-user running a program of another architecture),
// or an empty string on a processor of its own. The emulator answers for the process's own
// executable with the program's, but not when it is asked through the process's thread.
QString emulator();

} // namespace testsupport

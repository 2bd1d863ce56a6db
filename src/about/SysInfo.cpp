/*
 * Finds the system-information tool through the registry and starts it. A complete command line is
 * preferred; failing that, a program path is built from the install folder and checked on disk.
 * When neither leads to a started program, the user gets a message box.
 */
#include "about/SysInfo.h"

#include "about/AboutConstants.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/system/FileLookup.h"
#include "platform/system/ProgramStart.h"
#include "platform/system/Registry.h"

#include <QApplication>

namespace {

// The registry writes its paths with backslashes.
QString nativePath(const QString &registryPath)
{
    QString path = registryPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

// The first value is the tool's whole command line, started unchecked; the
// second names the folder the tool is installed in.
bool startRegisteredTool()
{
    using namespace about;
    QString SysInfoPath;
    if (!GetKeyValue(platform::HKEY_LOCAL_MACHINE, kSysInfoPathKey.toString(), kSysInfoPathValue.toString(),
                     SysInfoPath)) {
        // Tried when the first value cannot be read; one that exists without data throws instead
        // and skips this lookup.
        if (!GetKeyValue(platform::HKEY_LOCAL_MACHINE, kSysInfoLocationKey.toString(),
                         kSysInfoLocationValue.toString(), SysInfoPath)) {
            return false;
        }
        // The constant brings its own separator, so the folder C:\Tools becomes
        // C:/Tools/MSINFO32.EXE.
        const QString program = nativePath(SysInfoPath + kSysInfoProgram.toString());
        if (platform::findFile(program).isEmpty())
            return false;
        SysInfoPath = platform::quoteProgramPath(program);
    }
    return platform::startProgram(SysInfoPath);
}

} // namespace

void StartSysInfo()
{
    bool started = false;
    try {
        // A RegistryValueError leaves started false, so it ends in the same message as a missing
        // key.
        started = startRegisteredTool();
    } catch (const RegistryValueError &) {
    }
    if (!started) {
        platform::messageBox(QApplication::activeWindow(), about::kSysInfoUnavailable.toString(),
                             about::kProgramName.toString());
    }
}

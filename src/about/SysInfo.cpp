#include "about/SysInfo.h"

#include "about/AboutConstants.h"
#include "platform/FileLookup.h"
#include "platform/MessageBox.h"
#include "platform/ProgramStart.h"
#include "platform/Registry.h"

#include <QApplication>
#include <QByteArray>

#include <array>

namespace {

// More than reading needs: a key that withholds any of these rights counts as
// unreadable.
constexpr std::uint32_t kKeyAccess = platform::KEY_QUERY_VALUE | platform::KEY_SET_VALUE |
                                     platform::KEY_CREATE_SUB_KEY | platform::KEY_ENUMERATE_SUB_KEYS |
                                     platform::KEY_NOTIFY | platform::KEY_CREATE_LINK |
                                     platform::READ_CONTROL;
static_assert(kKeyAccess == 0x0002003F);

constexpr std::uint32_t kBufferSize = 1024;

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
        if (!GetKeyValue(platform::HKEY_LOCAL_MACHINE, kSysInfoLocationKey.toString(),
                         kSysInfoLocationValue.toString(), SysInfoPath)) {
            return false;
        }
        const QString program = nativePath(SysInfoPath + kSysInfoProgram.toString());
        if (platform::findFile(program).isEmpty())
            return false;
        SysInfoPath = platform::quoteProgramPath(program);
    }
    return platform::startProgram(SysInfoPath);
}

} // namespace

bool GetKeyValue(platform::RegistryKey KeyRoot, const QString &KeyName, const QString &SubKeyRef,
                 QString &KeyVal)
{
    platform::RegistryKey hKey = 0;
    if (platform::RegOpenKeyExA(KeyRoot, KeyName.toLocal8Bit().constData(), 0, kKeyAccess, &hKey) !=
        platform::kRegistrySuccess) {
        KeyVal = QString();
        return false;
    }

    std::array<unsigned char, kBufferSize> buffer{};
    std::uint32_t KeyValSize = kBufferSize;
    std::uint32_t KeyValType = platform::REG_NONE;
    if (platform::RegQueryValueExA(hKey, SubKeyRef.toLocal8Bit().constData(), &KeyValType, buffer.data(),
                                   &KeyValSize) != platform::kRegistrySuccess) {
        KeyVal = QString();
        platform::RegCloseKey(hKey);
        return false;
    }

    if (KeyValSize == 0) {
        platform::RegCloseKey(hKey);
        throw RegistryValueError("registry value holds no data");
    }
    QByteArray tmpVal(reinterpret_cast<const char *>(buffer.data()), static_cast<qsizetype>(KeyValSize));
    if (tmpVal.back() == '\0')
        tmpVal.chop(1);

    switch (KeyValType) {
    case platform::REG_SZ:
        KeyVal = QString::fromLocal8Bit(tmpVal);
        break;
    case platform::REG_DWORD: {
        QString hex = QStringLiteral("&h");
        for (auto byte = tmpVal.crbegin(); byte != tmpVal.crend(); ++byte)
            hex += QStringLiteral("%1")
                       .arg(static_cast<unsigned char>(*byte), 2, 16, QLatin1Char('0'))
                       .toUpper();
        KeyVal = hex;
        break;
    }
    default:
        break;
    }

    platform::RegCloseKey(hKey);
    return true;
}

void StartSysInfo()
{
    bool started = false;
    try {
        started = startRegisteredTool();
    } catch (const RegistryValueError &) {
    }
    if (!started) {
        platform::messageBox(QApplication::activeWindow(), about::kSysInfoUnavailable.toString(),
                             about::kProgramName.toString());
    }
}

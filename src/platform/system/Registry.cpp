/*
 * Answers registry calls from a RegistryStore, either the one set by setRegistryStore() or one
 * built from the tools found on this system. Opening a key copies it into a table under a new
 * handle; queries read that copy until RegCloseKey() drops it. The tables are plain statics
 * without a lock, so calls must not overlap between threads.
 */
#include "platform/system/Registry.h"

#include "platform/system/ProgramStart.h"

#include <QStandardPaths>
#include <QStringList>

#include <cstring>
#include <map>

namespace platform {

namespace {

// Graphical tools that show what this computer is made of, the most
// thorough first.
const QStringList &systemInformationTools()
{
    // The order matters: systemRegistryStore() stops at the first tool it finds.
    static const QStringList tools{
        QStringLiteral("hardinfo"),
        QStringLiteral("sysinfo"),
        QStringLiteral("kinfocenter"),
        QStringLiteral("gnome-system-monitor"),
        QStringLiteral("mate-system-monitor"),
        QStringLiteral("lshw-gtk"),
    };
    return tools;
}

constexpr auto kMsinfoKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
constexpr auto kMsinfoValue = "PATH";

std::optional<RegistryStore> &storeOverride()
{
    static std::optional<RegistryStore> store;
    return store;
}

// An open key keeps the values it had when it was opened.
std::map<RegistryKey, RegistryStoreKey> &openKeys()
{
    static std::map<RegistryKey, RegistryStoreKey> keys;
    return keys;
}

RegistryKey nextHandle()
{
    static RegistryKey handle = 0x100;
    // The first handle is 0x104, the next 0x108; counting from so low keeps them apart from the
    // roots, which begin at 0x80000000.
    return handle += 4;
}

bool isRoot(RegistryKey key)
{
    // Handles from RegOpenKeyExA() fall outside this range, so a key cannot be opened relative to
    // another opened key; the path must start at a root.
    return key >= 0x80000000U && key <= 0x80000006U;
}

} // namespace

long RegOpenKeyExA(RegistryKey root, const char *subKey, std::uint32_t options, std::uint32_t access,
                   RegistryKey *result)
{
    if (result == nullptr || options != 0)
        return kRegistryInvalidParameter;
    if (!isRoot(root))
        return kRegistryInvalidHandle;
    // This local store is gone when the call returns, and key points into it, so the key has to be
    // copied to outlive the call.
    const RegistryStore store = storeOverride() ? *storeOverride() : systemRegistryStore();
    const RegistryStoreKey *key = store.findKey(root, QString::fromLocal8Bit(subKey ? subKey : ""));
    if (key == nullptr)
        return kRegistryFileNotFound;
    // The game only reads, and the store is read-only, as on a system where a program
    // may not write there.
    if ((access & kKeyWriteRights) != 0 || (access & ~key->grantedAccess) != 0)
        return kRegistryAccessDenied;
    *result = nextHandle();
    openKeys().emplace(*result, *key);
    return kRegistrySuccess;
}

long RegQueryValueExA(RegistryKey key, const char *valueName, std::uint32_t *type, unsigned char *data,
                      std::uint32_t *dataLength)
{
    const auto open = openKeys().find(key);
    if (open == openKeys().end())
        return kRegistryInvalidHandle;
    if (data != nullptr && dataLength == nullptr)
        return kRegistryInvalidParameter;
    // Lower-cased to match how setValue() files names. A null name looks up the value with the
    // empty name.
    const QString name = QString::fromLocal8Bit(valueName ? valueName : "").toLower();
    const auto value = open->second.values.constFind(name);
    if (value == open->second.values.constEnd())
        return kRegistryFileNotFound;
    const auto length = static_cast<std::uint32_t>(value->data.size());
    // Written before the size check, so a caller whose buffer is too small still learns the type.
    if (type != nullptr)
        *type = value->type;
    // With a 4-byte buffer and a 10-byte value, *dataLength becomes 10 and data stays untouched,
    // so the caller can retry with enough room.
    if (data != nullptr && *dataLength < length) {
        *dataLength = length;
        return kRegistryMoreData;
    }
    if (data != nullptr && length > 0)
        std::memcpy(data, value->data.constData(), length);
    if (dataLength != nullptr)
        *dataLength = length;
    return kRegistrySuccess;
}

long RegCloseKey(RegistryKey key)
{
    // erase() returns 0 for an unknown handle, so closing a key twice gives kRegistryInvalidHandle
    // the second time.
    return openKeys().erase(key) == 1 ? kRegistrySuccess : kRegistryInvalidHandle;
}

void setRegistryStore(std::optional<RegistryStore> store)
{
    storeOverride() = std::move(store);
}

int openRegistryKeyCount()
{
    return static_cast<int>(openKeys().size());
}

RegistryStore systemRegistryStore()
{
    RegistryStore store;
    for (const QString &tool : systemInformationTools()) {
        const QString path = QStandardPaths::findExecutable(tool);
        // When no tool is found the store stays empty, and opening the key gives
        // kRegistryFileNotFound.
        if (path.isEmpty())
            continue;
        // Stored the way such strings usually are: with their terminating zero.
        store.setValue(HKEY_LOCAL_MACHINE, QString::fromLatin1(kMsinfoKey), QString::fromLatin1(kMsinfoValue),
                       REG_SZ, quoteProgramPath(path).toLocal8Bit() + '\0');
        break;
    }
    return store;
}

} // namespace platform

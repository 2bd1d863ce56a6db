#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <cstdint>

namespace platform {

// A registry key handle: a predefined root or a key opened below one.
using RegistryKey = std::uint32_t;

// Value types.
inline constexpr std::uint32_t REG_NONE = 0;
inline constexpr std::uint32_t REG_SZ = 1;
inline constexpr std::uint32_t REG_EXPAND_SZ = 2;
inline constexpr std::uint32_t REG_BINARY = 3;
inline constexpr std::uint32_t REG_DWORD = 4;

// Access rights asked for when a key is opened.
inline constexpr std::uint32_t KEY_QUERY_VALUE = 0x0001;
inline constexpr std::uint32_t KEY_SET_VALUE = 0x0002;
inline constexpr std::uint32_t KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr std::uint32_t KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr std::uint32_t KEY_NOTIFY = 0x0010;
inline constexpr std::uint32_t KEY_CREATE_LINK = 0x0020;
inline constexpr std::uint32_t READ_CONTROL = 0x00020000;
inline constexpr std::uint32_t DELETE = 0x00010000;
inline constexpr std::uint32_t WRITE_DAC = 0x00040000;
inline constexpr std::uint32_t WRITE_OWNER = 0x00080000;
inline constexpr std::uint32_t KEY_READ =
    READ_CONTROL | KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY;
inline constexpr std::uint32_t KEY_ALL_ACCESS = 0x000F003F;
// The rights that would let a key, its values or its permissions be changed.
inline constexpr std::uint32_t kKeyWriteRights =
    KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK | DELETE | WRITE_DAC | WRITE_OWNER;

struct RegistryValue
{
    std::uint32_t type = REG_NONE;
    QByteArray data;
};

struct RegistryStoreKey
{
    // The reading rights the key grants; no key grants a write right.
    std::uint32_t grantedAccess = KEY_READ;
    QHash<QString, RegistryValue> values; // by lower-case name
};

// The keys and values the registry functions answer from. Key paths are
// backslash-separated and, like value names, compared without regard to case.
class RegistryStore
{
public:
    // A key that opens only for requests within grantedAccess, and never for writing.
    void addKey(RegistryKey root, const QString &path, std::uint32_t grantedAccess = KEY_READ);

    // Adds the key too when it is not there yet; data is stored byte for byte.
    void setValue(RegistryKey root, const QString &path, const QString &name, std::uint32_t type,
                  const QByteArray &data);

    const RegistryStoreKey *findKey(RegistryKey root, const QString &path) const;

private:
    static QString keyId(RegistryKey root, const QString &path);

    QHash<QString, RegistryStoreKey> m_keys;
};

} // namespace platform

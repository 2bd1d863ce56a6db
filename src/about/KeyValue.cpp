/*
 * Turns one registry value into display text. GetKeyValue opens the key, reads the value into a
 * fixed buffer, closes the key and hands the bytes to keyValueText, which picks the format by
 * type. A failed open or read empties KeyVal, while a value without bytes raises
 * RegistryValueError.
 */
#include "about/KeyValue.h"

#include "platform/system/Registry.h"

#include <QByteArray>

#include <algorithm>
#include <array>

namespace {

// Reading one value needs no more, and a key closed to writing still opens for it.
constexpr std::uint32_t kKeyAccess = platform::KEY_QUERY_VALUE;

constexpr std::uint32_t kBufferSize = 1024;

} // namespace

std::optional<QString> keyValueText(std::uint32_t type, QByteArrayView data, const QString &passedIn)
{
    if (data.isEmpty())
        return std::nullopt;
    // Chopping comes before the type is looked at, so numbers lose a zero last byte too: 2A 00 00
    // 00 becomes "&h00002A".
    if (data.back() == '\0')
        data.chop(1);

    switch (type) {
    case platform::REG_SZ:
        return QString::fromLocal8Bit(data);
    case platform::REG_DWORD: {
        QString hex = QStringLiteral("&h");
        // The low byte is stored first, so walking backwards puts the high digits in front: 78 56
        // 34 12 gives "&h12345678".
        for (auto byte = data.crbegin(); byte != data.crend(); ++byte)
            hex += QStringLiteral("%1")
                       .arg(static_cast<unsigned char>(*byte), 2, 16, QLatin1Char('0'))
                       .toUpper();
        return hex;
    }
    default:
        return passedIn;
    }
}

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
    // Goes in as the buffer's capacity and comes back as the value's length.
    std::uint32_t KeyValSize = kBufferSize;
    std::uint32_t KeyValType = platform::REG_NONE;
    if (platform::RegQueryValueExA(hKey, SubKeyRef.toLocal8Bit().constData(), &KeyValType, buffer.data(),
                                   &KeyValSize) != platform::kRegistrySuccess) {
        KeyVal = QString();
        platform::RegCloseKey(hKey);
        return false;
    }

    // The stand-in never reports more than the buffer holds, but a length
    // beyond it must not read past the buffer.
    const std::optional<QString> text =
        keyValueText(KeyValType, QByteArrayView(buffer.data(), std::min(KeyValSize, kBufferSize)), KeyVal);
    // Closed before the throw below, so the exception leaves no key open and KeyVal untouched.
    platform::RegCloseKey(hKey);
    if (!text)
        throw RegistryValueError("registry value holds no data");
    KeyVal = *text;
    return true;
}

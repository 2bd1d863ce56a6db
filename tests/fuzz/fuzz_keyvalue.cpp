// The registry value cutting over any type and bytes: the pure step, and the
// whole GetKeyValue over a registry stand-in that holds those bytes.
#include "FuzzCheck.h"
#include "about/KeyValue.h"
#include "platform/system/Registry.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstring>

namespace {

// Data of 1024 bytes is still expected to be read; at 1025 checkRead expects a false return and a
// null value.
constexpr std::size_t kBufferSize = 1024;

// Only upper-case digits count: 'b' gives -1, so the check on a REG_DWORD text fails if the hex
// ever comes out in lower case.
int hexDigit(QChar c)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c.unicode() - '0';
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
        return c.unicode() - 'A' + 10;
    return -1;
}

void checkText(std::uint32_t type, const QByteArray &data, const QString &passedIn)
{
    const std::optional<QString> text = keyValueText(type, data, passedIn);
    if (data.isEmpty()) {
        FUZZ_CHECK(!text.has_value());
        return;
    }
    FUZZ_CHECK(text.has_value());
    // One trailing zero byte is dropped whatever the type, and no more than one: 01 00 00 00 under
    // REG_DWORD becomes 01 00 00, so the text is "&h000001".
    const QByteArray cut = data.endsWith('\0') ? data.left(data.size() - 1) : data;
    switch (type) {
    case platform::REG_SZ:
        // Whatever the bytes, every one that is valid text comes back.
        if (QString::fromUtf8(cut).toUtf8() == cut)
            FUZZ_CHECK(text->toUtf8() == cut);
        break;
    case platform::REG_DWORD: {
        FUZZ_CHECK(text->startsWith(QLatin1String("&h")));
        FUZZ_CHECK(text->size() == 2 + 2 * cut.size());
        // With the bytes 34 12 the text is "&h1234": for i = 0 the digits "12" are held against
        // the last byte, for i = 1 "34" against the first.
        for (qsizetype i = 0; i < cut.size(); ++i) {
            const int high = hexDigit(text->at(2 + 2 * i));
            const int low = hexDigit(text->at(3 + 2 * i));
            FUZZ_CHECK(high >= 0 && low >= 0);
            // Most significant byte first: the last byte of the data leads.
            FUZZ_CHECK(static_cast<unsigned char>(cut.at(cut.size() - 1 - i)) == high * 16 + low);
        }
        break;
    }
    default:
        FUZZ_CHECK(*text == passedIn);
        // Qt's == takes a null and an empty string as equal, so nullness needs a check of its own.
        FUZZ_CHECK(text->isNull() == passedIn.isNull());
        break;
    }
}

void checkRead(std::uint32_t type, const QByteArray &data, const QString &passedIn)
{
    const QString key = QStringLiteral("SOFTWARE\\Fuzz");
    platform::RegistryStore store;
    // Stored as "Value" and asked for as "VALUE" below, so each read also depends on the name
    // lookup ignoring case.
    store.setValue(platform::HKEY_LOCAL_MACHINE, key, QStringLiteral("Value"), type, data);
    platform::setRegistryStore(store);

    QString value = passedIn;
    bool threw = false;
    bool read = false;
    try {
        read = GetKeyValue(platform::HKEY_LOCAL_MACHINE, key, QStringLiteral("VALUE"), value);
    } catch (const RegistryValueError &) {
        threw = true;
    }
    // Stands before the outcomes are told apart, so the key must be closed after a throw and a
    // refused read as well.
    FUZZ_CHECK(platform::openRegistryKeyCount() == 0);
    if (data.isEmpty()) {
        FUZZ_CHECK(threw);
        FUZZ_CHECK(value == passedIn);
    } else if (static_cast<std::size_t>(data.size()) > kBufferSize) {
        FUZZ_CHECK(!threw && !read);
        FUZZ_CHECK(value.isNull());
    } else {
        FUZZ_CHECK(!threw && read);
        FUZZ_CHECK(value == *keyValueText(type, data, passedIn));
    }
    platform::setRegistryStore(std::nullopt);
}

} // namespace

// Input: the value's type in four bytes, little-endian, then its data.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 4)
        return 0;
    std::uint32_t type = 0;
    // Starting at the highest byte puts data[0] lowest: 04 00 00 00 gives 4.
    for (int i = 3; i >= 0; --i)
        type = type << 8 | data[i];
    const QByteArray bytes(reinterpret_cast<const char *>(data + 4), static_cast<qsizetype>(size - 4));
    const QString passedIn = QStringLiteral("as passed");
    checkText(type, bytes, passedIn);
    // The null string gives the nullness check of the default case something to catch.
    checkText(type, bytes, QString());
    checkRead(type, bytes, passedIn);
    return 0;
}

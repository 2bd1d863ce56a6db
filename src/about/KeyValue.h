#pragma once

#include "platform/system/RegistryStore.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>
#include <stdexcept>

// Raised by GetKeyValue for a value that exists but holds no data at all.
class RegistryValueError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Reads the value SubKeyRef of the key KeyName below KeyRoot into KeyVal as
// text: a string as it is (less its terminating zero), a number as "&h" and
// its hexadecimal digits; any other type leaves KeyVal as it was passed.
// Returns false, with KeyVal emptied, when the key or the value cannot be
// read. Throws RegistryValueError when the value has no data.
bool GetKeyValue(platform::RegistryKey KeyRoot, const QString &KeyName, const QString &SubKeyRef,
                 QString &KeyVal);

// GetKeyValue's step after the read, on its own so that it can be checked over
// any type and bytes: the data less a last zero byte, as text by the type.
// passedIn is what an unhandled type gives back; nullopt for data of no bytes.
std::optional<QString> keyValueText(std::uint32_t type, QByteArrayView data, const QString &passedIn);

#pragma once

#include "platform/RegistryStore.h"

#include <QString>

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

// Starts the system-information tool the registry names, or tells the user
// it is unavailable.
void StartSysInfo();

#pragma once

#include "platform/system/RegistryStore.h"

#include <optional>

namespace platform {

// Predefined root key.
inline constexpr RegistryKey HKEY_LOCAL_MACHINE = 0x80000002;

// Results of the registry functions; 0 is success.
inline constexpr long kRegistrySuccess = 0;
inline constexpr long kRegistryFileNotFound = 2;
inline constexpr long kRegistryAccessDenied = 5;
inline constexpr long kRegistryInvalidHandle = 6;
inline constexpr long kRegistryInvalidParameter = 87;
inline constexpr long kRegistryMoreData = 234;

// Opens subKey below root for the access asked. Fails when the key is absent
// or does not grant every right asked for; no key opens for writing.
long RegOpenKeyExA(RegistryKey root, const char *subKey, std::uint32_t options, std::uint32_t access,
                   RegistryKey *result);

// Reads a value of an open key. On entry *dataLength is the size of data;
// on return it is the value's length in bytes. A value longer than the buffer
// gives kRegistryMoreData and copies nothing. data may be null to ask only
// for the type and length.
long RegQueryValueExA(RegistryKey key, const char *valueName, std::uint32_t *type, unsigned char *data,
                      std::uint32_t *dataLength);

long RegCloseKey(RegistryKey key);

// Tests answer from a store of their own; nullopt goes back to the system's.
void setRegistryStore(std::optional<RegistryStore> store);

// Keys opened and not closed yet.
int openRegistryKeyCount();

// What this system has to say through the registry: the system-information
// tool's command line, when one of the known tools is on PATH.
RegistryStore systemRegistryStore();

} // namespace platform

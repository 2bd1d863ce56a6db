/*
 * Keeps keys in one flat hash, indexed by a text that keyId() builds from root and path. A parent
 * key does not come into being with its child.
 */
#include "platform/system/RegistryStore.h"

namespace platform {

void RegistryStore::addKey(RegistryKey root, const QString &path, std::uint32_t grantedAccess)
{
    // Values already under the key stay; only the access changes.
    m_keys[keyId(root, path)].grantedAccess = grantedAccess;
}

void RegistryStore::setValue(RegistryKey root, const QString &path, const QString &name, std::uint32_t type,
                             const QByteArray &data)
{
    m_keys[keyId(root, path)].values.insert(name.toLower(), RegistryValue{type, data});
}

const RegistryStoreKey *RegistryStore::findKey(RegistryKey root, const QString &path) const
{
    const auto found = m_keys.constFind(keyId(root, path));
    // Points into the hash, so it must not be used after the store is changed or destroyed.
    return found == m_keys.constEnd() ? nullptr : &found.value();
}

QString RegistryStore::keyId(RegistryKey root, const QString &path)
{
    QString normalised = path.toLower();
    while (normalised.startsWith(QLatin1Char('\\')))
        normalised.remove(0, 1);
    while (normalised.endsWith(QLatin1Char('\\')))
        normalised.chop(1);
    return QString::number(root, 16) + QLatin1Char(':') + normalised;
}

} // namespace platform

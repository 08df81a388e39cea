#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// Reading single string values of the machine's language configuration, addressed as
// registry paths ("HKEY_LOCAL_MACHINE\SYSTEM\...").
using RegistryRoot = quint32;

// The root key handle for one of the seven root key names (exact, case-sensitive), or 0.
RegistryRoot RegRootFromName(const QString &name);

struct RegistryPath
{
    RegistryRoot root = 0;
    QString subKey;
};
// Splits a full key path into its root key and subkey path. A path that does not start with
// "HKEY_" or ends in a backslash is told to the user ("Incorrect Format:") and gives root 0.
RegistryPath RegSplitPath(const QString &fullPath);

// The value's text; "Error" when the key or the value cannot be read (or the value needs more
// than 255 bytes with its terminating zero); the empty text for a malformed path or an
// unknown root key. Leading blanks are removed, trailing blanks kept.
QString RegReadString(const QString &fullPath, const QString &valueName);

// Where values come from: the registry on Windows, the system locale elsewhere.
// Returns the raw value bytes, or nothing when the key or value cannot be read.
using RegistrySource =
    std::function<std::optional<QByteArray>(RegistryRoot, const QString &subKey, const QString &valueName)>;
void setRegistrySource(RegistrySource source); // an empty source restores the system's
std::optional<QByteArray> systemRegistryValue(RegistryRoot root, const QString &subKey,
                                              const QString &valueName);

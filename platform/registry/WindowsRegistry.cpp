// The real registry, read with the ANSI functions.
#include "Registry.h"

#ifdef Q_OS_WIN
#include <windows.h>

// The enum's value is used as the handle of a predefined root key. A key that cannot be opened for
// reading gives no value.
std::optional<QByteArray> systemRegistryValue(RegistryRoot root, const QString &subKey,
                                              const QString &valueName)
{
    HKEY key = nullptr;
    const QByteArray path = subKey.toLocal8Bit();
    if (RegOpenKeyExA(reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(root)), path.constData(), 0, KEY_READ,
                      &key) != ERROR_SUCCESS)
        return std::nullopt;
    char buffer[255];
    DWORD size = sizeof buffer;
    DWORD type = REG_SZ;
    const QByteArray name = valueName.toLocal8Bit();
    // A value longer than the 255-byte buffer makes the query fail, and that also gives no value.
    const LONG rc =
        RegQueryValueExA(key, name.constData(), nullptr, &type, reinterpret_cast<BYTE *>(buffer), &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS)
        return std::nullopt;
    QByteArray value(buffer, int(size));
    // A string's stored size counts its terminating NUL, so one trailing NUL is cut.
    if (value.endsWith('\0'))
        value.chop(1);
    return value;
}
#endif

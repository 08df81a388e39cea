#pragma once

#include <QString>

// The program's own settings, named once with their defaults. The maker's hosts use a
// reserved ".example" name until the real host is known.
namespace AppSettings {

struct Key
{
    const char16_t *application;
    const char16_t *section;
    const char16_t *key;
    const char16_t *defaultValue;
};

extern const Key DatabasePassword;
extern const Key MakerHost;
extern const Key UpdateHost;
extern const Key MakerMail;
extern const Key MakerPhone;

// The stored value, or the default when the setting is missing or empty.
QString value(const Key &key);
bool setValue(const Key &key, const QString &value);

inline QString databasePassword()
{
    return value(DatabasePassword);
}
inline QString makerHost()
{
    return value(MakerHost);
}
inline QString updateHost()
{
    return value(UpdateHost);
}
inline QString makerMail()
{
    return value(MakerMail);
}
inline QString makerPhone()
{
    return value(MakerPhone);
}

// An address on the maker's web host, e.g. makerUrl(u"https", u"/donate.html").
QString makerUrl(const QString &scheme, const QString &path = {});
// An address on the maker's update host, always over HTTPS.
QString updateUrl(const QString &path);

} // namespace AppSettings

/*
 * Resolves the program's named settings: each Key names an application, section and key in the
 * per-user store together with a default. value() reads through ReadSetting and falls back to the
 * default, and setValue() writes through WriteSetting. The URL helpers build addresses from the
 * resolved hosts, so a stored host wins over the default.
 */
#include "AppSettings.h"

#include "SettingsStore.h"

using namespace Qt::StringLiterals;

namespace AppSettings {

const Key DatabasePassword{u"Korvel", u"Program", u"DatabasePassword", u"@71#%9=8&^26!40"};
const Key MakerHost{u"Korvel", u"Program", u"MakerHost", u"www.korvel.example"};
const Key UpdateHost{u"Korvel", u"Program", u"UpdateHost", u"update.korvel.example"};
const Key MakerMail{u"Korvel", u"Program", u"MakerMail", u"info@korvel.example"};
const Key MakerPhone{u"Korvel", u"Program", u"MakerPhone", u"021-00000000"};

QString value(const Key &key)
{
    const QString stored = ReadSetting(QString::fromUtf16(key.application), QString::fromUtf16(key.section),
                                       QString::fromUtf16(key.key));
    // An empty stored text counts as missing, so writing "" makes the setting read as its default
    // again.
    return stored.isEmpty() ? QString::fromUtf16(key.defaultValue) : stored;
}

bool setValue(const Key &key, const QString &value)
{
    return WriteSetting(QString::fromUtf16(key.application), QString::fromUtf16(key.section),
                        QString::fromUtf16(key.key), value);
}

QString makerUrl(const QString &scheme, const QString &path)
{
    return scheme + u"://"_s + makerHost() + path;
}

QString updateUrl(const QString &path)
{
    return u"https://"_s + updateHost() + path;
}

} // namespace AppSettings

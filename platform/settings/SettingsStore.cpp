/*
 * Wraps QSettings in the native per-user format, with a fixed organization and `application` as
 * the application name; each call opens a fresh store, so no state is kept between calls.
 */
#include "SettingsStore.h"

#include <QSettings>

using namespace Qt::StringLiterals;

QString ReadSetting(const QString &application, const QString &section, const QString &key)
{
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, u"Korvel"_s, application);
    store.beginGroup(section);
    const QVariant value = store.value(key);
    // An absent key gives an invalid QVariant, read as the empty text.
    return value.isValid() ? value.toString() : QString();
}

bool WriteSetting(const QString &application, const QString &section, const QString &key,
                  const QString &value)
{
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, u"Korvel"_s, application);
    store.beginGroup(section);
    store.setValue(key, value);
    store.endGroup();
    // The store is flushed before status() is read, so the result covers this write.
    store.sync();
    return store.status() == QSettings::NoError;
}

QString SettingsLocation(const QString &application)
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, u"Korvel"_s, application).fileName();
}

#pragma once

#include <QString>

// The per-user settings store: text values addressed by application, section and key.
// A missing or unreadable setting reads as the empty text.
QString ReadSetting(const QString &application, const QString &section, const QString &key);
// Writes (creating the application and section as needed). Returns false when the store
// could not be written; callers that have nothing to tell the user may ignore it.
bool WriteSetting(const QString &application, const QString &section, const QString &key,
                  const QString &value);
// Where the settings of `application` are kept (a file, or a registry key on Windows), for
// telling the user about a store that cannot be written.
QString SettingsLocation(const QString &application);

#pragma once

#include <QString>

// Secrets kept for the current user by the desktop's secret service. When no secret
// service answers, nothing is stored anywhere.
namespace SecretStore {

enum class Status
{
    Ok,
    NotFound,
    Unavailable
};

Status read(const QString &name, QString *secret);
Status write(const QString &name, const QString &secret);

} // namespace SecretStore

#pragma once

#include "Patience.h"
#include "settings/SecretStore.h"

#include <QObject>
#include <QTest>
#include <optional>

// A test's own reads and writes of the secret store, waiting for the service's answer (or the
// store's deadline) while the event loop runs.
inline SecretStore::Status readSecretAndWait(const QString &name, QString *secret = nullptr)
{
    QObject context;
    std::optional<SecretStore::Status> answer;
    SecretStore::read(name, &context, [&](SecretStore::Status status, const QString &text) {
        answer = status;
        if (secret)
            *secret = text;
    });
    static_cast<void>(QTest::qWaitFor([&] { return answer.has_value(); }, PatienceMs));
    return answer.value_or(SecretStore::Status::NoAnswer);
}

inline SecretStore::Status writeSecretAndWait(const QString &name, const QString &secret)
{
    QObject context;
    std::optional<SecretStore::Status> answer;
    SecretStore::write(name, secret, &context, [&](SecretStore::Status status) { answer = status; });
    static_cast<void>(QTest::qWaitFor([&] { return answer.has_value(); }, PatienceMs));
    return answer.value_or(SecretStore::Status::NoAnswer);
}

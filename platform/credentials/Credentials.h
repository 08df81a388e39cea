#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The protected forms of the sign-in secrets, made with libsodium. A secret is kept only as
// a salted slow hash (Argon2id, in its standard self-describing text form). The answer to the
// security question is kept as such a hash together with the password sealed under a key
// derived from the answer, so that the right answer, and nothing else, gives the password back.
namespace Credentials {

// The salted slow hash of `secret`; an empty text when it cannot be made (out of memory).
QString hashSecret(const QString &secret);
// True when `stored` is a hash made by hashSecret.
bool isSecretHash(const QString &stored);
// True when `secret` is the one that `storedHash` was made from.
bool secretMatches(const QString &storedHash, const QString &secret);

// The stored form of the sign-in password: its hash, followed by the salt of the key that
// seals the website passwords (absent in a row written before the passwords were sealed).
struct StoredPassword
{
    QString hash;
    QByteArray vaultSalt; // empty when the row has none yet
};
// The stored text of `password`.
QString joinStoredPassword(const StoredPassword &password);
// The parts of a stored password; nothing when `stored` is not in the protected form.
std::optional<StoredPassword> splitStoredPassword(const QString &stored);

// The protected form of `answer`, holding `password` sealed under it; empty when it cannot be
// made.
QString protectAnswer(const QString &answer, const QString &password);
// True when `stored` is a form made by protectAnswer.
bool isProtectedAnswer(const QString &stored);
// The password sealed in `storedAnswer` when `answer` is its answer; nothing otherwise.
std::optional<QString> passwordForAnswer(const QString &storedAnswer, const QString &answer);

} // namespace Credentials

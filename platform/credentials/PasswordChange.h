#pragma once

#include "SitePasswords.h"

#include <QString>
#include <memory>

class RecordSet;
class VaultKey;

// Setting a new sign-in password.
namespace PasswordChange {

// Sets the new (trimmed) password, question and answer on the first row of `users` (the rows of
// Table_User, whose writes go through the connection the caller gives them) and seals every
// website password anew under a key of the new password. The protected secrets and the key are
// made first, each a deliberate slow derivation; only then does a transaction take the database's
// write lock, to write the row and every password together. On failure, or when `progress` says
// stop, the old password and every stored value stay as they were, and *error tells why.
// `current` is the signed-in key the stored values are sealed under; without it a database
// holding sealed values is refused. Gives the new key. It takes seconds at many websites: a
// window runs it on a worker, with a connection of the worker's own.
std::unique_ptr<VaultKey> apply(RecordSet users, const QString &password, const QString &question,
                                const QString &answer, const VaultKey *current,
                                const SitePasswords::Progress &progress, QString *error = nullptr);

} // namespace PasswordChange

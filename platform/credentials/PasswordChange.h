#pragma once

#include "SitePasswords.h"

#include <QString>
#include <memory>

class DataControl;
class VaultKey;

// Setting a new sign-in password.
namespace PasswordChange {

// Writes the new (trimmed) password, question and answer into the first row of `users` (a
// data control over Table_User) and seals every website password anew under a key of the new
// password, all in one transaction: on failure the old password and every stored value stay as
// they were, and *error tells why. `current` is the signed-in key the stored values are sealed
// under; without it a database holding sealed values is refused. Gives the new key.
std::unique_ptr<VaultKey> apply(DataControl &users, const QString &password, const QString &question,
                                const QString &answer, const VaultKey *current,
                                const SitePasswords::Progress &progress, QString *error = nullptr);

} // namespace PasswordChange

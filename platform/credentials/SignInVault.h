#pragma once

#include <QString>
#include <memory>

class DataControl;
class RecordSet;
class VaultKey;

// Opening the website passwords at sign-in.
namespace SignInVault {

// The key of `password` for the vault salt of the current row of `users`; null when the row has
// no vault salt yet, or the key cannot be made. It takes a deliberate time: a sign-in derives it
// on a worker, once the password has matched.
std::unique_ptr<VaultKey> deriveKey(const RecordSet &users, const QString &password);

// After `password` matched the current row of `users` (a data control over Table_User): the
// key that seals the website passwords. A row that is still plain, or has no vault salt yet,
// is first brought to the protected form with a new salt and every plain website password is
// sealed, all in one transaction; null, with the cause in *error and the database as it was,
// when that fails. At every later sign-in, website passwords that are plain again (written by
// another tool, or brought back with an older backup) are sealed the same way, in one
// transaction; when that fails they all stay plain until the next sign-in, and the key is
// given all the same.
// `derived` is the key deriveKey() made for this row and password, if any.
std::unique_ptr<VaultKey> open(DataControl &users, const QString &password, QString *error = nullptr,
                               std::unique_ptr<VaultKey> derived = {});

} // namespace SignInVault

#pragma once

#include <QString>
#include <future>
#include <memory>

class DataControl;
class RecordSet;
class VaultKey;

// Opening the website passwords at sign-in.
namespace SignInVault {

using PendingKey = std::future<std::unique_ptr<VaultKey>>;

// Starts deriving the key of `password` for the current row of `users` on another thread, so
// that it is ready when the password has been checked (both take the same deliberate time).
// An invalid future when the row has no vault salt yet.
PendingKey deriveAhead(const RecordSet &users, const QString &password);

// After `password` matched the current row of `users` (a data control over Table_User): the
// key that seals the website passwords. A row that is still plain, or has no vault salt yet,
// is first brought to the protected form with a new salt and every plain website password is
// sealed, all in one transaction; null, with the cause in *error and the database as it was,
// when that fails. At every later sign-in, website passwords that are plain again (written by
// another tool, or brought back with an older backup) are sealed the same way, in one
// transaction; when that fails they all stay plain until the next sign-in, and the key is
// given all the same.
// `ahead` is the key deriveAhead() started for this row and password, if any.
std::unique_ptr<VaultKey> open(DataControl &users, const QString &password, QString *error = nullptr,
                               PendingKey ahead = {});

} // namespace SignInVault

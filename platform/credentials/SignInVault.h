#pragma once

#include "SitePasswords.h"

#include <QString>
#include <memory>

class Connection;
class RecordSet;
class VaultKey;

// Opening the website passwords at sign-in, once the password has matched the current row of
// Table_User.
namespace SignInVault {

// Whether the current row of `users` holds the salt of its vault key, so that the key can be
// derived at once (deriveKey). A row of older data (a plain one, or one protected before the
// website passwords were sealed) has none until its first sign-in makes it (create).
bool hasVault(const RecordSet &users);

// The key of `password` for the vault salt of the current row of `users`; null when the row has
// no vault salt yet, or the key cannot be made. It takes a deliberate time: a sign-in derives it
// on a worker.
std::unique_ptr<VaultKey> deriveKey(const RecordSet &users, const QString &password);

// The first sign-in over older data: brings the current row of `users` (rows of Table_User whose
// writes go through the connection the caller gives them) to the protected form with a new
// vault salt, derives its key and seals every plain website password, all in one transaction.
// Null, with the cause in *error and the database as it was, when that fails or `progress` says
// stop. It takes seconds at many websites: run it on a worker, with a connection of its own.
std::unique_ptr<VaultKey> create(RecordSet users, const QString &password,
                                 const SitePasswords::Progress &progress, QString *error = nullptr);

// A later sign-in over a database whose vault exists, into which plain website passwords came
// again (written by another tool, or brought back with an older backup; whether any did tells
// SitePasswords::hasPlainValues()): seals them under `key` in one transaction. False, with the
// cause in *error and the database as it was, when that fails or `progress` says stop; they then
// stay plain until the next sign-in. Run it on a worker, with a connection of its own.
bool sealRemaining(const std::shared_ptr<Connection> &connection, const VaultKey &key,
                   const SitePasswords::Progress &progress, QString *error = nullptr);

} // namespace SignInVault

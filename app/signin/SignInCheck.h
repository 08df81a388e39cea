#pragma once

#include "credentials/SignInVault.h"

#include <QString>
#include <functional>
#include <memory>

class RecordSet;
class VaultKey;

// The text of the "?" button: the sign-in password that a new installation ships with.
QString InitialPassword();

// True when the record set's current Table_User row belongs to `userName` and holds
// `password`. The name is compared exactly and case-sensitively; the password is checked
// against its salted hash. A Null column matches nothing. A row of an older layout that
// still holds its password in plain text is compared as it is (the sign-in then rewrites it
// in the protected form, see SignInVault).
bool SignInMatches(const RecordSet &users, const QString &userName, const QString &password);

// What a sign-in found: the place of the row that matched (-1 when none did) and that row's
// key to the website passwords.
struct SignInFound
{
    int row = -1;
    std::unique_ptr<VaultKey> key;
};
using VaultKeyDerivation = std::function<std::unique_ptr<VaultKey>(const RecordSet &, const QString &)>;

// Checks `userName` and `password` against each row of `users` (SignInMatches), and derives
// the vault key with `derive` only for the row that matched: a wrong password waits for no
// derivation. Both steps take a deliberate time, so the sign-in runs this on a worker, over a
// copy of the rows of its own.
SignInFound FindSignIn(RecordSet users, const QString &userName, const QString &password,
                       const VaultKeyDerivation &derive = SignInVault::deriveKey);

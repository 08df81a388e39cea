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

// The place of the first row of `users` that `userName` and `password` match (SignInMatches),
// or -1 when none does. Each check takes a deliberate time, so the sign-in runs this on a
// worker, over a copy of the rows of its own.
int FindSignIn(RecordSet users, const QString &userName, const QString &password);

// The key to the website passwords of the first row of `users` named `userName`, made with
// `password` before anyone knows whether it matches, so that a sign-in derives it side by side
// with the check of the password (FindSignIn) instead of after it. `row` is that row's place
// (-1 when no row has the name); `key` is null when the row has no vault salt yet.
struct CandidateKey
{
    int row = -1;
    std::unique_ptr<VaultKey> key;
};
using VaultKeyDerivation = std::function<std::unique_ptr<VaultKey>(const RecordSet &, const QString &)>;
CandidateKey DeriveCandidateKey(RecordSet users, const QString &userName, const QString &password,
                                const VaultKeyDerivation &derive = SignInVault::deriveKey);

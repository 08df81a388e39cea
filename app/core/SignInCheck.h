#pragma once

#include <QString>

class RecordSet;

// The text of the "?" button: the sign-in password that a new installation ships with.
QString InitialPassword();

// True when the record set's current Table_User row belongs to `userName` and holds
// `password`. The name is compared exactly and case-sensitively; the password is checked
// against its salted hash. A Null column matches nothing. A row of an older layout that
// still holds its password in plain text is compared as it is (the sign-in then rewrites it
// in the protected form, see SignInVault).
bool SignInMatches(const RecordSet &users, const QString &userName, const QString &password);

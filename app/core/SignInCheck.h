#pragma once

#include <QString>

class RecordSet;

// The text of the "?" button: the sign-in password that a new installation ships with.
QString InitialPassword();

// True when the record set's current Table_User row belongs to `userName` and holds
// `password`. The name is compared exactly and case-sensitively; the password is checked
// against its salted hash. A Null column matches nothing. A row of an older layout that
// still holds its password in plain text is accepted once: when it matches, it is rewritten
// in the protected form at once.
bool SignInMatches(RecordSet &users, const QString &userName, const QString &password);

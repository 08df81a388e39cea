#pragma once

#include <QString>

class RecordSet;

// The text of the "?" button: the sign-in password that a new installation ships with.
QString InitialPassword();

// True when the record set's current Table_User row belongs to `userName` and holds
// `password`. Both are compared exactly and case-sensitively; a Null column matches nothing.
bool SignInMatches(const RecordSet &users, const QString &userName, const QString &password);

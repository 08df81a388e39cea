#pragma once

#include <QString>
#include <optional>

class RecordSet;

// The sign-in secrets of the current row of a Table_User record set (UserName, Password,
// Question, Answer). The row keeps the password as a salted slow hash, the question as
// chosen and the answer in its protected form, which also holds the password sealed under
// the answer. A row of an older layout still holds password and answer in plain text.
namespace SignInRecord {

// Writes the (already trimmed) password, question and answer into the current row in the
// protected form. False, with the cause in *error, when nothing was written.
bool store(RecordSet &users, const QString &password, const QString &question, const QString &answer,
           QString *error = nullptr);

// True when `password` is the current row's password, in either form. A Null password
// matches nothing.
bool passwordMatches(const RecordSet &users, const QString &password);

// True when the current row still holds its password in plain text.
bool isPlain(const RecordSet &users);

// Rewrites a plain current row in the protected form (a protected row is left alone).
bool protectPlain(RecordSet &users, QString *error = nullptr);

// The current row's password when `question` is its question and `answer` its answer, both
// compared exactly; nothing otherwise (also when a stored value is Null).
std::optional<QString> recoverPassword(const RecordSet &users, const QString &question,
                                       const QString &answer);

} // namespace SignInRecord

#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>

class RecordSet;

// The sign-in secrets of the current row of a Table_User record set (UserName, Password,
// Question, Answer). The row keeps the password as a salted slow hash, the question as
// chosen and the answer in its protected form, which also holds the password sealed under
// the answer. A row of an older layout still holds password and answer in plain text.
namespace SignInRecord {

// Writes the (already trimmed) password, question and answer into the current row in the
// protected form (the answer with Latin digits, see recoverPassword), with `vaultSalt` as the
// salt of the key that seals the website passwords. False, with the cause in *error, when
// nothing was written.
bool store(RecordSet &users, const QString &password, const QString &question, const QString &answer,
           const QByteArray &vaultSalt, QString *error = nullptr);

// True when `password` is the current row's password, in either form. A Null password
// matches nothing.
bool passwordMatches(const RecordSet &users, const QString &password);

// Whether the sign-in window can sign anyone in with a first row of these values: it offers
// the row's user name as stored and compares it with the name it offers, trimmed, so the
// name must be there (not Null) without blanks around it; and a typed password (trimmed, not
// empty) must be able to match the stored one, so a password is there, in the protected form
// or as plain text that is not empty and has no blanks around it.
bool canSignInWith(const QVariant &userName, const QVariant &password);

// True when the current row still holds its password in plain text.
bool isPlain(const RecordSet &users);

// Rewrites a plain current row in the protected form, with a new vault salt (a protected row
// is left alone).
bool protectPlain(RecordSet &users, QString *error = nullptr);

// The salt of the key that seals the website passwords, kept with the current row's protected
// password; empty when the row has none (a plain row, or one written before the passwords
// were sealed).
QByteArray vaultSalt(const RecordSet &users);
// Gives a protected current row that has no vault salt a new one; a row that has one is left
// alone. False, with the cause in *error, when the row is plain or could not be written.
bool addVaultSalt(RecordSet &users, QString *error = nullptr);

// The current row's password when `question` is its question and `answer` its answer, both
// compared exactly but for the answer's digits, whose Persian, Arabic-Indic and Latin forms are
// the same digit; nothing otherwise (also when a stored value is Null).
std::optional<QString> recoverPassword(const RecordSet &users, const QString &question,
                                       const QString &answer);

} // namespace SignInRecord

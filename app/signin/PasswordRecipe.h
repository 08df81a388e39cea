#pragma once

#include <QString>
#include <array>

// What the password generator draws from: a length from 6 to 33 and four character classes.
namespace PasswordRecipe {

constexpr int ClassCount = 4; // digits, lower-case, upper-case, other characters
inline const QString DefaultLength = QStringLiteral("10");
inline const QString DefaultOthers = QStringLiteral("!@#$%^&*-_=");

// True when `text` is exactly one of "6", "7", ... "33" (no sign, leading zero or blank).
bool isAcceptedLength(const QString &text);

// The characters of the ticked classes, in class order; `others` (as typed) stands for the
// fourth class.
QString characterPool(const std::array<bool, ClassCount> &ticked, const QString &others);

} // namespace PasswordRecipe

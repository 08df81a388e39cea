/*
 * Checks a typed password length against the accepted range, and joins the character classes the
 * user ticked into one pool for the generator.
 */
#include "PasswordRecipe.h"

using namespace Qt::StringLiterals;

namespace PasswordRecipe {

bool isAcceptedLength(const QString &text)
{
    // The text is compared against each number's written form rather than parsed, so "06" or "+7"
    // is refused.
    for (int length = 6; length <= 33; ++length) {
        if (text == QString::number(length))
            return true;
    }
    return false;
}

QString characterPool(const std::array<bool, ClassCount> &ticked, const QString &others)
{
    const std::array<QString, ClassCount> classes{u"0123456789"_s, u"abcdefghijklmnopqrstuvwxyz"_s,
                                                  u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"_s, others};
    QString pool;
    for (int i = 0; i < ClassCount; ++i) {
        if (ticked[i])
            pool += classes[i];
    }
    return pool;
}

} // namespace PasswordRecipe

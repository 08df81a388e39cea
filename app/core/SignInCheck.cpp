/*
 * Supplies the initial sign-in password and matches a user row.
 */
#include "SignInCheck.h"

#include "credentials/SignInRecord.h"
#include "db/RecordSet.h"

using namespace Qt::StringLiterals;

QString InitialPassword()
{
    return u"1"_s;
}

bool SignInMatches(const RecordSet &users, const QString &userName, const QString &password)
{
    const QVariant storedName = users.field(u"UserName"_s);
    // The name is compared first, so the password check runs only for the right user.
    return !storedName.isNull() && storedName.toString() == userName &&
           SignInRecord::passwordMatches(users, password);
}

#include "SignInCheck.h"

#include "db/RecordSet.h"

using namespace Qt::StringLiterals;

QString InitialPassword()
{
    return u"1"_s;
}

bool SignInMatches(const RecordSet &users, const QString &userName, const QString &password)
{
    const QVariant storedName = users.field(u"UserName"_s);
    const QVariant storedPassword = users.field(u"Password"_s);
    if (storedName.isNull() || storedPassword.isNull())
        return false;
    return storedName.toString() == userName && storedPassword.toString() == password;
}

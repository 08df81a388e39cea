#include "SignInCheck.h"

#include "credentials/SignInRecord.h"
#include "db/RecordSet.h"

using namespace Qt::StringLiterals;

QString InitialPassword()
{
    return u"1"_s;
}

bool SignInMatches(RecordSet &users, const QString &userName, const QString &password)
{
    const QVariant storedName = users.field(u"UserName"_s);
    if (storedName.isNull() || storedName.toString() != userName ||
        !SignInRecord::passwordMatches(users, password))
        return false;
    if (SignInRecord::isPlain(users))
        SignInRecord::protectPlain(users); // a failed rewrite leaves the row as it was
    return true;
}

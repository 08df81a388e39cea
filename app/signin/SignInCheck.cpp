/*
 * Matches a user name and password against Table_User rows, and finds the row whose vault key a
 * sign-in derives alongside that check.
 */
#include "SignInCheck.h"

#include "credentials/SignInRecord.h"
#include "credentials/VaultKey.h"
#include "db/RecordSet.h"

using namespace Qt::StringLiterals;

QString InitialPassword()
{
    return u"1"_s;
}

bool SignInMatches(const RecordSet &users, const QString &userName, const QString &password)
{
    const QVariant storedName = users.field(u"UserName"_s);
    // The name is checked first, so the slow password hash runs only for rows with the right name.
    return !storedName.isNull() && storedName.toString() == userName &&
           SignInRecord::passwordMatches(users, password);
}

int FindSignIn(RecordSet users, const QString &userName, const QString &password)
{
    int row = 0;
    // The counter advances with moveNext, so the returned place is the number of moveNext steps
    // from the first row.
    for (users.moveFirst(); !users.isEof(); users.moveNext(), ++row) {
        if (SignInMatches(users, userName, password))
            return row;
    }
    return -1;
}

CandidateKey DeriveCandidateKey(RecordSet users, const QString &userName, const QString &password,
                                const VaultKeyDerivation &derive)
{
    int row = 0;
    for (users.moveFirst(); !users.isEof(); users.moveNext(), ++row) {
        const QVariant storedName = users.field(u"UserName"_s);
        if (!storedName.isNull() && storedName.toString() == userName)
            return {row, derive(users, password)};
    }
    return {};
}

#include "PasswordChange.h"

#include "SignInRecord.h"
#include "VaultKey.h"
#include "db/DataControl.h"
#include "db/WriteTransaction.h"

using namespace Qt::StringLiterals;

namespace {

// False, with the cause in *error, when the stored values cannot be sealed anew: some are
// sealed and the key they are sealed under is not open.
bool canReseal(const std::shared_ptr<Connection> &connection, const VaultKey *current, QString *error)
{
    if (current)
        return true;
    QString readError;
    if (SitePasswords::hasSealedValues(connection, &readError)) {
        *error = u"رمزهاي سايت ها قفل است: پيش از تغيير رمز، دوباره وارد برنامه شويد."_s;
        return false;
    }
    *error = readError;
    return readError.isEmpty();
}

} // namespace

namespace PasswordChange {

std::unique_ptr<VaultKey> apply(DataControl &users, const QString &password, const QString &question,
                                const QString &answer, const VaultKey *current,
                                const SitePasswords::Progress &progress, QString *error)
{
    QString cause;
    std::unique_ptr<VaultKey> key;
    {
        WriteTransaction transaction(users.connection());
        RecordSet &row = users.recordset();
        row.moveFirst();
        const QByteArray salt = VaultKey::newSalt();
        if (!transaction.isActive()) {
            cause = transaction.errorText();
        } else if (canReseal(users.connection(), current, &cause) &&
                   SignInRecord::store(row, password, question, answer, salt, &cause)) {
            key = VaultKey::derive(password, salt);
            if (!key)
                cause = u"کليد رمزهاي سايت ها ساخته نشد: حافظه کافي نيست."_s;
            else if (!SitePasswords::reseal(users.connection(), current, *key, progress, &cause) ||
                     !transaction.commit())
                key.reset();
            if (!key && cause.isEmpty())
                cause = transaction.errorText();
        }
    }
    if (key)
        return key;
    // The rows read before hold what was written inside the transaction that was undone.
    if (!users.refresh())
        cause += u'\n' + users.lastError();
    if (error)
        *error = cause;
    return nullptr;
}

} // namespace PasswordChange

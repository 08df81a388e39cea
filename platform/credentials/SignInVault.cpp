#include "SignInVault.h"

#include "SignInRecord.h"
#include "SitePasswords.h"
#include "VaultKey.h"
#include "db/DataControl.h"
#include "db/WriteTransaction.h"

#include <QLoggingCategory>

using namespace Qt::StringLiterals;

namespace {

Q_LOGGING_CATEGORY(vaultLog, "korvel.vault")

QString keyNotMade()
{
    return u"کليد رمزهاي سايت ها ساخته نشد: حافظه کافي نيست."_s;
}

std::unique_ptr<VaultKey> fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return nullptr;
}

// Seals, in one transaction, the plain website passwords that reached a database whose vault
// already exists (written by another tool, or brought back with an older backup). False,
// with the cause in *error and the database as it was, when that fails.
bool sealRemainingPlain(const std::shared_ptr<Connection> &connection, const VaultKey &key, QString *error)
{
    if (!SitePasswords::hasPlainValues(connection, error))
        return error->isEmpty();
    WriteTransaction transaction(connection);
    if (!transaction.isActive()) {
        *error = transaction.errorText();
        return false;
    }
    if (!SitePasswords::sealPlainValues(connection, key, error))
        return false;
    if (!transaction.commit()) {
        *error = transaction.errorText();
        return false;
    }
    return true;
}

} // namespace

namespace SignInVault {

PendingKey deriveAhead(const RecordSet &users, const QString &password)
{
    const QByteArray salt = SignInRecord::vaultSalt(users);
    if (salt.isEmpty())
        return {};
    return std::async(std::launch::async, [password, salt] { return VaultKey::derive(password, salt); });
}

std::unique_ptr<VaultKey> open(DataControl &users, const QString &password, QString *error, PendingKey ahead)
{
    RecordSet &row = users.recordset();
    QByteArray salt = SignInRecord::vaultSalt(row);
    if (!salt.isEmpty()) {
        std::unique_ptr<VaultKey> key = ahead.valid() ? ahead.get() : VaultKey::derive(password, salt);
        if (!key)
            return fail(error, keyNotMade());
        // Should that fail (the database locked, say), the key still opens the sealed values;
        // the plain ones are shown as they are and sealed at the next sign-in.
        QString cause;
        if (!sealRemainingPlain(users.connection(), *key, &cause)) {
            qCWarning(vaultLog).noquote() << "plain website passwords stay plain:" << cause;
            users.refresh();
        }
        return key;
    }

    std::unique_ptr<VaultKey> key;
    QString cause;
    {
        WriteTransaction transaction(users.connection());
        if (!transaction.isActive()) {
            cause = transaction.errorText();
        } else if (SignInRecord::protectPlain(row, &cause) && SignInRecord::addVaultSalt(row, &cause)) {
            salt = SignInRecord::vaultSalt(row);
            key = VaultKey::derive(password, salt);
            if (!key)
                cause = keyNotMade();
            else if (!SitePasswords::sealPlainValues(users.connection(), *key, &cause) ||
                     !transaction.commit())
                key.reset();
            if (cause.isEmpty() && !key)
                cause = transaction.errorText();
        }
    }
    if (key)
        return key;
    // The rows read before hold what was written inside the transaction that was undone.
    users.refresh();
    return fail(error, cause);
}

} // namespace SignInVault

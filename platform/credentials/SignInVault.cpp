#include "SignInVault.h"

#include "SignInRecord.h"
#include "SitePasswords.h"
#include "VaultKey.h"
#include "db/DataControl.h"
#include "db/WriteTransaction.h"

using namespace Qt::StringLiterals;

namespace {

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

} // namespace

namespace SignInVault {

std::unique_ptr<VaultKey> deriveKey(const RecordSet &users, const QString &password)
{
    const QByteArray salt = SignInRecord::vaultSalt(users);
    return salt.isEmpty() ? nullptr : VaultKey::derive(password, salt);
}

std::unique_ptr<VaultKey> open(DataControl &users, const QString &password, QString *error,
                               std::unique_ptr<VaultKey> derived)
{
    RecordSet &row = users.recordset();
    QByteArray salt = SignInRecord::vaultSalt(row);
    if (!salt.isEmpty()) {
        std::unique_ptr<VaultKey> key = derived ? std::move(derived) : VaultKey::derive(password, salt);
        return key ? std::move(key) : fail(error, keyNotMade());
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
    if (!users.refresh())
        cause += u'\n' + users.lastError();
    return fail(error, cause);
}

} // namespace SignInVault

/*
 * Opens or creates the vault key of the current Table_User row. hasVault and deriveKey read the
 * vault salt kept in the stored password. create brings an older row to the protected form with a
 * salt, derives the key and seals the plain website passwords in one transaction. sealRemaining
 * seals plain values that came in later under an existing key.
 */
#include "SignInVault.h"

#include "SignInRecord.h"
#include "VaultKey.h"
#include "db/RecordSet.h"
#include "db/WriteTransaction.h"

using namespace Qt::StringLiterals;

namespace {

std::unique_ptr<VaultKey> fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return nullptr;
}

} // namespace

namespace SignInVault {

bool hasVault(const RecordSet &users)
{
    return !SignInRecord::vaultSalt(users).isEmpty();
}

std::unique_ptr<VaultKey> deriveKey(const RecordSet &users, const QString &password)
{
    const QByteArray salt = SignInRecord::vaultSalt(users);
    // Without a salt no derivation is tried.
    return salt.isEmpty() ? nullptr : VaultKey::derive(password, salt);
}

std::unique_ptr<VaultKey> create(RecordSet users, const QString &password,
                                 const SitePasswords::Progress &progress, QString *error)
{
    WriteTransaction transaction(users.connection());
    if (!transaction.isActive())
        return fail(error, transaction.errorText());
    QString cause;
    // protectPlain already writes a new salt to a plain row, so addVaultSalt keeps it; a protected
    // row without a salt gets one from addVaultSalt.
    if (!SignInRecord::protectPlain(users, &cause) || !SignInRecord::addVaultSalt(users, &cause))
        return fail(error, cause);
    // Derived from the row as just rewritten, so the key matches the salt about to be committed.
    std::unique_ptr<VaultKey> key = deriveKey(users, password);
    if (!key)
        return fail(error, u"کليد رمزهاي سايت ها ساخته نشد: حافظه کافي نيست."_s);
    if (!SitePasswords::sealPlainValues(users.connection(), *key, progress, &cause))
        return fail(error, cause);
    if (!transaction.commit())
        return fail(error, transaction.errorText());
    return key;
}

bool sealRemaining(const std::shared_ptr<Connection> &connection, const VaultKey &key,
                   const SitePasswords::Progress &progress, QString *error)
{
    WriteTransaction transaction(connection);
    QString cause;
    // An empty cause means success. A failed seal keeps its own cause and skips the commit.
    if (!transaction.isActive())
        cause = transaction.errorText();
    else if (SitePasswords::sealPlainValues(connection, key, progress, &cause) && !transaction.commit())
        cause = transaction.errorText();
    // *error is set on success too, to the empty text.
    if (error)
        *error = cause;
    return cause.isEmpty();
}

} // namespace SignInVault

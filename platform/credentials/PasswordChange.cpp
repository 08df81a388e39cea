/*
 * Sets a new sign-in password in two phases. First come the slow steps outside any transaction:
 * protecting the row's secrets and deriving the new key under a new salt. Only then is a write
 * transaction opened, to check that resealing is possible, write the row and reseal every website
 * password. The commit comes after all of these, and the new key is returned only once it
 * succeeds.
 */
#include "PasswordChange.h"

#include "SignInRecord.h"
#include "VaultKey.h"
#include "db/RecordSet.h"
#include "db/WriteTransaction.h"

using namespace Qt::StringLiterals;

namespace {

// Lets each failing step end in one return; `error` may be null.
std::unique_ptr<VaultKey> fail(QString *error, const QString &cause)
{
    if (error)
        *error = cause;
    return nullptr;
}

// False, with the cause in *error, when the stored values cannot be sealed anew: some are
// sealed and the key they are sealed under is not open.
bool canReseal(const std::shared_ptr<Connection> &connection, const VaultKey *current, QString *error)
{
    // With the current key open, sealed values can be opened and sealed anew.
    if (current)
        return true;
    QString readError;
    // When the read fails, this is false and readError holds the cause, which refuses the change
    // below.
    if (SitePasswords::hasSealedValues(connection, &readError)) {
        *error = u"رمزهاي سايت ها قفل است: پيش از تغيير رمز، دوباره وارد برنامه شويد."_s;
        return false;
    }
    *error = readError;
    return readError.isEmpty();
}

} // namespace

namespace PasswordChange {

std::unique_ptr<VaultKey> apply(RecordSet users, const QString &password, const QString &question,
                                const QString &answer, const VaultKey *current,
                                const SitePasswords::Progress &progress, QString *error)
{
    QString cause;
    const QByteArray salt = VaultKey::newSalt();
    const std::optional<SignInRecord::ProtectedRow> row =
        SignInRecord::protect(password, question, answer, salt, &cause);
    if (!row)
        return fail(error, cause);
    std::unique_ptr<VaultKey> key = VaultKey::derive(password, salt);
    if (!key)
        return fail(error, u"کليد رمزهاي سايت ها ساخته نشد: حافظه کافي نيست."_s);
    // A stop asked for during the slow derivations is honoured before the write lock is taken.
    if (progress && !progress(0, 0))
        return fail(error, SitePasswords::stoppedText());

    const std::shared_ptr<Connection> connection = users.connection();
    WriteTransaction transaction(connection);
    if (!transaction.isActive())
        return fail(error, transaction.errorText());
    // The row written is always the first one of `users`.
    users.moveFirst();
    // canReseal runs before any write. The row and the resealed passwords are written in the same
    // transaction, so the new hash never stands beside values sealed under the old key.
    if (!canReseal(connection, current, &cause) || !SignInRecord::write(users, *row, &cause) ||
        !SitePasswords::reseal(connection, current, *key, progress, &cause))
        return fail(error, cause);
    if (!transaction.commit())
        return fail(error, transaction.errorText());
    return key;
}

} // namespace PasswordChange

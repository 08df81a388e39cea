/*
 * Keeps the website passwords of Table_Site in sealed form and turns them back into the text the
 * user sees. reveal opens a sealed value with a VaultKey, passes values that are not sealed
 * through unchanged, and gives unreadableMark() when no key opens one. storedForm seals a typed
 * password with the signed-in key. Bulk changes go through rewriteAll, which reads every ID and
 * password first, then updates each row its callback changes, reporting progress and stopping when
 * told to.
 */
#include "SitePasswords.h"

#include "SignedInVault.h"
#include "VaultKey.h"
#include "db/Statement.h"

#include <QVector>

using namespace Qt::StringLiterals;

namespace {

// Puts `message` into *error when a pointer is given and returns false, so a caller can fail in
// one statement; callers that return an optional ignore the false.
bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

// Gives every stored password of Table_Site to `rewrite` and writes back what it returns;
// a row for which it returns nothing is left alone. `onlyPlain` skips sealed values.
bool rewriteAll(const std::shared_ptr<Connection> &connection, bool onlyPlain,
                const std::function<std::optional<QString>(const QString &)> &rewrite,
                const SitePasswords::Progress &progress, QString *error)
{
    // Null and empty passwords are never handed to `rewrite`; with `onlyPlain`, a row whose first
    // prefix-length characters equal the sealed prefix is left out as well.
    QString condition = u" WHERE \"Pass\" IS NOT NULL AND \"Pass\" <> ''"_s;
    if (onlyPlain)
        condition += u" AND substr(\"Pass\", 1, ?) <> ?"_s;
    // The rows are read before any is written, so that no write moves the reading cursor.
    Statement rows(connection, u"SELECT \"ID\", \"Pass\" FROM \"Table_Site\""_s + condition);
    // The two values fill the two `?` of the prefix test in order: the prefix length, then the
    // prefix itself.
    if (onlyPlain && !rows.bindAll({VaultKey::sealedPrefix().size(), VaultKey::sealedPrefix()}))
        return fail(error, rows.problem().cause());
    QVector<std::pair<qint64, QString>> stored;
    Statement::Step step;
    while ((step = rows.step()) == Statement::Step::Row) {
        stored.append({rows.int64(0), rows.text(1)});
        // Reading is the smaller part: it shows as nothing done yet, but may be stopped.
        if (progress && stored.size() % 1024 == 0 && !progress(0, 0))
            return fail(error, SitePasswords::stoppedText());
    }
    if (step == Statement::Step::Error)
        return fail(error, rows.problem().cause());

    // Prepared once, then reset and bound again for each row.
    Statement change(connection, u"UPDATE \"Table_Site\" SET \"Pass\" = ? WHERE \"ID\" = ?"_s);
    if (!change.isValid())
        return fail(error, change.problem().cause());
    qint64 done = 0;
    for (const auto &[id, value] : std::as_const(stored)) {
        // A row for which `rewrite` gives nothing is skipped, but it still counts toward progress.
        if (const std::optional<QString> rewritten = rewrite(value)) {
            // An empty result is how VaultKey::seal() reports failure, so it stops the whole
            // rewrite; rows already written stay inside the caller's transaction.
            if (rewritten->isEmpty())
                return fail(error, u"رمز سايت به شکل محافظت شده درنيامد: حافظه کافي نيست."_s);
            // Parameter 1 is the new value and 2 the ID, in the order of the `?` in the UPDATE.
            if (!change.reset() || !change.bind(1, *rewritten) || !change.bind(2, id) || !change.run())
                return fail(error, change.problem().cause());
        }
        // `done` counts every row read, rewritten or not, so 3 rows report (1, 3), (2, 3), (3, 3).
        if (progress && !progress(++done, qint64(stored.size())))
            return fail(error, SitePasswords::stoppedText());
    }
    return true;
}

// Whether a stored password meets `condition`, whose two parameters are the length of the
// sealed prefix and the prefix.
bool anyPassword(const std::shared_ptr<Connection> &connection, const QString &condition, QString *error)
{
    // LIMIT 1 lets the first matching row decide.
    Statement query(connection, u"SELECT 1 FROM \"Table_Site\" WHERE "_s + condition + u" LIMIT 1"_s);
    if (!query.bindAll({VaultKey::sealedPrefix().size(), VaultKey::sealedPrefix()}))
        return fail(error, query.problem().cause());
    switch (query.step()) {
    case Statement::Step::Row:
        return true;
    case Statement::Step::Done:
        return false;
    // An error ends as false, like "no row", but with *error set; that is the only way a caller
    // can tell the two apart.
    case Statement::Step::Error:
        break;
    }
    return fail(error, query.problem().cause());
}

} // namespace

namespace SitePasswords {

QString unreadableMark()
{
    return u"«رمز ناخوانا»"_s;
}

Shown reveal(const QString &stored, const VaultKey *key)
{
    // Values not in sealed form, the empty value among them, are shown unchanged.
    if (!VaultKey::isSealed(stored))
        return {stored, false};
    // With no key, or when opening fails, the mark is shown and `unreadable` is set.
    if (const std::optional<QString> plain = key ? key->open(stored) : std::nullopt)
        return {*plain, false};
    return {unreadableMark(), true};
}

Shown reveal(const QString &stored)
{
    return reveal(stored, SignedInVault::key());
}

std::function<QString(const QString &stored)> shownTextFunction()
{
    // The lambda keeps its own copy of the hold, so the key stays alive for as long as the
    // function object does.
    return [key = SignedInVault::hold()](const QString &stored) { return reveal(stored, key.get()).text; };
}

std::optional<QString> storedForm(const QString &plain, QString *error)
{
    // An empty password needs no key and is stored empty.
    if (plain.isEmpty())
        return plain;
    const VaultKey *key = SignedInVault::key();
    if (!key) {
        fail(error, u"رمزهاي سايت ها قفل است: براي ذخيره رمز، دوباره وارد برنامه شويد."_s);
        return std::nullopt;
    }
    QString sealed = key->seal(plain);
    if (sealed.isEmpty()) {
        fail(error, u"رمز سايت به شکل محافظت شده درنيامد: حافظه کافي نيست."_s);
        return std::nullopt;
    }
    return sealed;
}

bool hasSealedValues(const std::shared_ptr<Connection> &connection, QString *error)
{
    // Tests only the prefix, not whether the rest decodes, unlike VaultKey::isSealed().
    return anyPassword(connection, u"substr(\"Pass\", 1, ?) = ?"_s, error);
}

bool hasPlainValues(const std::shared_ptr<Connection> &connection, QString *error)
{
    return anyPassword(connection, u"\"Pass\" <> '' AND substr(\"Pass\", 1, ?) <> ?"_s, error);
}

QString stoppedText()
{
    return u"کار به درخواست کاربر نيمه کاره ماند."_s;
}

bool sealPlainValues(const std::shared_ptr<Connection> &connection, const VaultKey &key,
                     const Progress &progress, QString *error)
{
    // Only rows not beginning with the prefix are read, and this rewrite always returns a value,
    // so every such row is written or the call fails.
    return rewriteAll(
        connection, true,
        [&key](const QString &stored) -> std::optional<QString> { return key.seal(stored); }, progress,
        error);
}

bool reseal(const std::shared_ptr<Connection> &connection, const VaultKey *from, const VaultKey &to,
            const Progress &progress, QString *error)
{
    return rewriteAll(
        connection, false,
        [from, &to](const QString &stored) -> std::optional<QString> {
            // Plain values are sealed directly; a sealed value that `from` cannot open returns
            // nothing and keeps its row unchanged.
            if (!VaultKey::isSealed(stored))
                return to.seal(stored);
            const std::optional<QString> plain = from ? from->open(stored) : std::nullopt;
            if (!plain)
                return std::nullopt;
            return to.seal(*plain);
        },
        progress, error);
}

} // namespace SitePasswords

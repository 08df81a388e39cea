#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class Connection;
class VaultKey;

// The website passwords (Table_Site.Pass) as they are stored: sealed under the signed-in
// user's vault key (SignedInVault). A value of an older database may still be plain; it is
// shown as it is and sealed at the next sign-in. A sealed value that does not open with the
// key (a row brought from another database) is shown as unreadable and never rewritten unless
// the user types a new password for it.
namespace SitePasswords {

// What the list, the editor and the report show for a password that cannot be opened.
QString unreadableMark();

struct Shown
{
    QString text;
    bool unreadable = false;
};
// What the user sees of the stored value `stored`, opened with `key` (null: none is open).
Shown reveal(const QString &stored, const VaultKey *key);
// The same with the signed-in key (on the window's thread, see SignedInVault::key()).
Shown reveal(const QString &stored);
inline QString shownText(const QString &stored)
{
    return reveal(stored).text;
}
// What shownText() shows, as a function that keeps its own hold on the signed-in key as it is
// now: it may be called on a worker thread, whatever the window's thread does with the key.
std::function<QString(const QString &stored)> shownTextFunction();

// The value to store for the typed (trimmed) password `plain`: an empty password stays
// empty, any other is sealed. Nothing, with the cause in *error, when no key is open.
std::optional<QString> storedForm(const QString &plain, QString *error = nullptr);

// Whether any stored password is sealed; false with *error set when the table cannot be read.
bool hasSealedValues(const std::shared_ptr<Connection> &connection, QString *error = nullptr);
// Whether any stored password is still plain; false with *error set when the table cannot be
// read.
bool hasPlainValues(const std::shared_ptr<Connection> &connection, QString *error = nullptr);

// Told how far a rewrite of the whole table has come (`done` of `total` rows); answers whether to
// go on. A rewrite told to stop fails with stoppedText().
using Progress = std::function<bool(qint64 done, qint64 total)>;
QString stoppedText();

// Seals every plain password of Table_Site under `key`. Runs inside the caller's transaction;
// false, with the cause in *error, at the first failed write.
bool sealPlainValues(const std::shared_ptr<Connection> &connection, const VaultKey &key,
                     const Progress &progress = {}, QString *error = nullptr);

// Seals every password anew under `to`: sealed values that open with `from`, and plain
// values. Values that do not open stay as they are. Runs inside the caller's transaction;
// false, with the cause in *error, at the first failed write.
bool reseal(const std::shared_ptr<Connection> &connection, const VaultKey *from, const VaultKey &to,
            const Progress &progress, QString *error = nullptr);

} // namespace SitePasswords

#include "Connection.h"

#include "FoldedLike.h"
#include "PersianCollation.h"
#include "SqlCipher.h"

#include <QFileInfo>
#include <QHash>
#include <QObject>

using namespace Qt::StringLiterals;

namespace {

QHash<QString, std::weak_ptr<Connection>> &sharedConnections()
{
    static QHash<QString, std::weak_ptr<Connection>> connections;
    return connections;
}

QString cacheKey(const QString &canonicalPath, const QString &password)
{
    // The password is part of the key so that a wrong password never reuses a good connection;
    // only a digest of it is kept in memory.
    return canonicalPath + QChar(u'\n') + QString::number(qHash(password));
}

bool answers(sqlite3 *db, const char *sql, QString *value = nullptr)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        return false;
    const int rc = sqlite3_step(stmt);
    bool ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
    if (rc == SQLITE_ROW && value) {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
        *value = text ? QString::fromUtf8(text) : QString();
    }
    sqlite3_finalize(stmt);
    return ok;
}

} // namespace

Connection::Connection(sqlite3 *db, QString filePath) : m_db(db), m_filePath(std::move(filePath))
{
    sqlite3_update_hook(m_db, &Connection::rowChanged, this);
}

int Connection::watchChanges(ChangeWatcher onChange)
{
    const std::lock_guard lock(m_watchersLock);
    m_watchers.emplace(++m_lastWatcher, std::move(onChange));
    return m_lastWatcher;
}

void Connection::unwatchChanges(int watcher)
{
    const std::lock_guard lock(m_watchersLock);
    m_watchers.erase(watcher);
}

void Connection::rowChanged(void *self, int, const char *, const char *table, qint64 id)
{
    auto *connection = static_cast<Connection *>(self);
    const std::lock_guard lock(connection->m_watchersLock);
    for (const auto &[number, watcher] : connection->m_watchers)
        watcher(table, id);
}

Connection::~Connection()
{
    if (m_db) {
        sqlite3_update_hook(m_db, nullptr, nullptr);
        sqlite3_close_v2(m_db);
    }
}

QString Connection::lastErrorText() const
{
    return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString();
}

bool Connection::exec(const QString &sql, QString *error)
{
    char *message = nullptr;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        if (error)
            *error = message ? QString::fromUtf8(message) : lastErrorText();
        sqlite3_free(message);
        return false;
    }
    return true;
}

std::shared_ptr<Connection> Connection::openPrivate(const QString &filePath, const QString &password,
                                                    QString *error, bool create)
{
    auto fail = [&](const QString &why) -> std::shared_ptr<Connection> {
        if (error)
            *error = u"بانک اطلاعات «%1» باز نشد: %2"_s.arg(QFileInfo(filePath).fileName(), why);
        return nullptr;
    };

    const QFileInfo info(filePath);
    if (!create && !info.isFile())
        return fail(u"فايل آن وجود ندارد."_s);

    sqlite3 *db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(QFile::encodeName(filePath).constData(), &db, flags, nullptr) != SQLITE_OK) {
        const QString why = db ? QString::fromUtf8(sqlite3_errmsg(db)) : u"حافظه کافي نيست."_s;
        sqlite3_close_v2(db);
        return fail(why);
    }
    std::shared_ptr<Connection> connection(new Connection(db, info.absoluteFilePath()));

    const QByteArray key = password.toUtf8();
    if (sqlite3_key(db, key.constData(), int(key.size())) != SQLITE_OK)
        return fail(u"رمز بانک اطلاعات اعمال نشد."_s);

    // Without the codec the key pragma would be ignored and the file read or written in the clear.
    QString cipherVersion;
    if (!answers(db, "PRAGMA cipher_version", &cipherVersion) || cipherVersion.isEmpty())
        return fail(u"موتور رمزنگاري بانک اطلاعات در دسترس نيست."_s);

    if (!answers(db, "SELECT count(*) FROM sqlite_master"))
        return fail(u"رمز بانک اطلاعات اشتباه است يا اين فايل بانک اطلاعات کورول نيست."_s);

    sqlite3_busy_timeout(db, 2000);
    answers(db, "PRAGMA foreign_keys = OFF");
    // Decrypted pages stay in memory up to 32 MiB, so searching a large list does not
    // decrypt the whole file again on every keystroke.
    answers(db, "PRAGMA cache_size = -32768");
    if (!RegisterFoldedLike(db) || !RegisterPersianCollation(db))
        return fail(u"جستجوي بانک اطلاعات آماده نشد."_s);
    return connection;
}

std::shared_ptr<Connection> Connection::open(const QString &filePath, const QString &password, QString *error)
{
    const QFileInfo info(filePath);
    const QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty())
        return openPrivate(filePath, password, error);

    const QString key = cacheKey(canonical, password);
    auto &cache = sharedConnections();
    if (auto existing = cache.value(key).lock())
        return existing;

    auto connection = openPrivate(canonical, password, error);
    if (connection)
        cache.insert(key, connection);
    return connection;
}

void Connection::releaseUnused()
{
    auto &cache = sharedConnections();
    for (auto it = cache.begin(); it != cache.end();) {
        if (it.value().expired())
            it = cache.erase(it);
        else
            ++it;
    }
}

#include "Connection.h"

#include "FoldedLike.h"
#include "HandleLock.h"
#include "PersianCollation.h"
#include "SqlCipher.h"

#include <QFileInfo>
#include <QHash>
#include <QVersionNumber>

using namespace Qt::StringLiterals;

namespace {

// The oldest encryption engine whose file format and key derivation this program writes.
constexpr int MinimumCipherMajorVersion = 4;

QHash<QString, std::weak_ptr<Connection>> &sharedConnections()
{
    static QHash<QString, std::weak_ptr<Connection>> connections;
    return connections;
}

// Every open connection of the process, by the file it is open on.
struct OpenConnections
{
    std::mutex lock;
    QHash<QString, int> count;
};

OpenConnections &openConnections()
{
    // Never destroyed: a connection held by a static object may close after the statics.
    static auto *connections = new OpenConnections;
    return *connections;
}

// Readers that workers let go, kept open for the next worker by file and key. Workers take and
// return them from any thread.
struct IdleReaders
{
    static constexpr int MostKept = 4;
    std::mutex lock;
    QHash<QString, std::vector<std::shared_ptr<Connection>>> byFile;
};

IdleReaders &idleReaders()
{
    // Never destroyed, as openConnections().
    static auto *readers = new IdleReaders;
    return *readers;
}

QString cacheKey(const QString &canonicalPath, const QString &password)
{
    // The password is part of the key so that a wrong password never reuses a good connection;
    // only a digest of it is kept in memory.
    return canonicalPath + QChar(u'\n') + QString::number(qHash(password));
}

// Runs one statement and returns its result code; the first column of the first row goes to *value.
int query(sqlite3 *db, const char *sql, QString *value = nullptr)
{
    sqlite3_stmt *stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW && value) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
            *value = text ? QString::fromUtf8(text) : QString();
        }
        if (rc == SQLITE_ROW || rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

sqlite3 *openHandle(const QString &filePath, int flags, const QString &password, int *rc)
{
    sqlite3 *db = nullptr;
    *rc = sqlite3_open_v2(QFile::encodeName(filePath).constData(), &db, flags, nullptr);
    if (db) {
        sqlite3_extended_result_codes(db, 1);
        // Before the first statement: a lock held by another connection is waited for, and
        // only then reported as a lock, never as a wrong password.
        sqlite3_busy_timeout(db, Connection::BusyTimeoutMs);
    }
    if (*rc == SQLITE_OK) {
        const QByteArray key = password.toUtf8();
        *rc = sqlite3_key(db, key.constData(), int(key.size()));
    }
    return db;
}

// True when the file opens with the settings of the older (version 3) encryption format.
bool opensInOlderFormat(const QString &filePath, const QString &password)
{
    int rc = SQLITE_OK;
    sqlite3 *db = openHandle(filePath, SQLITE_OPEN_READONLY, password, &rc);
    const bool older = rc == SQLITE_OK && query(db, "PRAGMA cipher_compatibility = 3") == SQLITE_OK &&
                       query(db, "SELECT count(*) FROM sqlite_master") == SQLITE_OK;
    sqlite3_close_v2(db);
    return older;
}

bool cipherIsRecentEnough(const QString &version)
{
    return QVersionNumber::fromString(version).majorVersion() >= MinimumCipherMajorVersion;
}

} // namespace

Connection::Connection(sqlite3 *db, QString filePath, QByteArray key)
    : m_db(db), m_filePath(std::move(filePath)), m_fileKey(fileKey(m_filePath)), m_key(std::move(key))
{
    sqlite3_update_hook(m_db, &Connection::rowChanged, this);
    OpenConnections &open = openConnections();
    const std::lock_guard guard(open.lock);
    ++open.count[m_fileKey];
}

QString Connection::fileKey(const QString &filePath)
{
    const QFileInfo info(filePath);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

int Connection::openCount(const QString &filePath)
{
    OpenConnections &open = openConnections();
    const std::lock_guard guard(open.lock);
    return open.count.value(fileKey(filePath));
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
    OpenConnections &open = openConnections();
    const std::lock_guard guard(open.lock);
    if (--open.count[m_fileKey] <= 0)
        open.count.remove(m_fileKey);
}

QString Connection::lastErrorText() const
{
    return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString();
}

int Connection::lastResultCode() const
{
    return m_db ? sqlite3_extended_errcode(m_db) : SQLITE_MISUSE;
}

DatabaseProblem Connection::lastProblem() const
{
    return DatabaseProblem::fromResultCode(lastResultCode(), m_filePath, lastErrorText());
}

bool Connection::isReadOnly() const
{
    return m_db && sqlite3_db_readonly(m_db, "main") == 1;
}

bool Connection::exec(const QString &sql, QString *error)
{
    char *message = nullptr;
    const HandleLock lock(m_db);
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const DatabaseProblem problem = DatabaseProblem::fromResultCode(
            lastResultCode(), m_filePath, message ? QString::fromUtf8(message) : lastErrorText());
        sqlite3_free(message);
        problem.log();
        if (error)
            *error = problem.cause();
        return false;
    }
    return true;
}

void Connection::rollBack()
{
    QString error;
    if (!exec(u"ROLLBACK"_s, &error))
        DatabaseProblem(DatabaseProblem::Kind::Other, m_filePath, error).log();
}

QString Connection::cipherVersion()
{
    sqlite3 *db = nullptr;
    QString version;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
        query(db, "PRAGMA cipher_version", &version);
    sqlite3_close_v2(db);
    return version;
}

QString Connection::engineVersion()
{
    return QString::fromLatin1(sqlite3_libversion());
}

std::shared_ptr<Connection> Connection::connect(const QString &filePath, const QString &password, Mode mode,
                                                DatabaseProblem *problem)
{
    DatabaseProblem found;
    auto fail = [&](DatabaseProblem why) -> std::shared_ptr<Connection> {
        why.log();
        if (problem)
            *problem = std::move(why);
        return nullptr;
    };
    auto failWith = [&](DatabaseProblem::Kind kind, const QString &detail) {
        return fail(DatabaseProblem(kind, filePath, detail));
    };

    const QFileInfo info(filePath);
    if (mode != Mode::Create) {
        if (!info.isFile())
            return failWith(DatabaseProblem::Kind::FileMissing, u"no such file"_s);
        // The engine would take an empty file for a new, empty database.
        if (info.size() == 0)
            return failWith(DatabaseProblem::Kind::Damaged, u"empty file"_s);
    }
    // The engine on which the program was built, or a later one, and one with encryption.
    if (sqlite3_libversion_number() < SQLITE_VERSION_NUMBER)
        return failWith(DatabaseProblem::Kind::EngineTooOld, u"SQLite "_s + engineVersion() +
                                                                 u" older than "_s +
                                                                 QString::fromLatin1(SQLITE_VERSION));

    const int flags = mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY
                      : mode == Mode::Create ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                             : SQLITE_OPEN_READWRITE;
    int rc = SQLITE_OK;
    sqlite3 *db = openHandle(filePath, flags, password, &rc);
    if (!db)
        return failWith(DatabaseProblem::Kind::Other, u"out of memory"_s);
    std::shared_ptr<Connection> connection(new Connection(db, info.absoluteFilePath(), password.toUtf8()));
    if (rc != SQLITE_OK)
        return fail(connection->lastProblem());

    // Without the codec the key would be ignored and the file read or written in the clear.
    QString cipher;
    if (query(db, "PRAGMA cipher_version", &cipher) != SQLITE_OK || cipher.isEmpty())
        return failWith(DatabaseProblem::Kind::NoCipher, u"no cipher_version"_s);
    if (!cipherIsRecentEnough(cipher))
        return failWith(DatabaseProblem::Kind::EngineTooOld, u"SQLCipher "_s + cipher);

    rc = query(db, "SELECT count(*) FROM sqlite_master");
    if (rc != SQLITE_OK) {
        DatabaseProblem why = connection->lastProblem();
        connection.reset();
        if (why.kind() == DatabaseProblem::Kind::NotADatabase && mode != Mode::Create &&
            opensInOlderFormat(filePath, password))
            why = DatabaseProblem(DatabaseProblem::Kind::OlderFormat, filePath, u"SQLCipher 3 format"_s);
        return fail(why);
    }

    query(db, "PRAGMA foreign_keys = OFF");
    // Deleted and overwritten content is zeroed in the file, so a value replaced by its sealed
    // form does not linger in free space.
    query(db, "PRAGMA secure_delete = ON");
    // Decrypted pages stay in memory up to 32 MiB, so searching a large list does not
    // decrypt the whole file again on every keystroke.
    query(db, "PRAGMA cache_size = -32768");
    if (!RegisterFoldedLike(db) || !RegisterPersianCollation(db))
        return failWith(DatabaseProblem::Kind::Other, u"cannot register the search functions"_s);
    return connection;
}

std::shared_ptr<Connection> Connection::openPrivate(const QString &filePath, const QString &password,
                                                    QString *error, bool create)
{
    DatabaseProblem problem;
    auto connection = connect(filePath, password, create ? Mode::Create : Mode::ReadWrite, &problem);
    if (!connection && error)
        *error = problem.openText();
    return connection;
}

std::shared_ptr<Connection> Connection::openShared(const QString &filePath, const QString &password,
                                                   DatabaseProblem *problem)
{
    const QFileInfo info(filePath);
    const QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty())
        return connect(filePath, password, Mode::ReadWrite, problem);

    const QString key = cacheKey(canonical, password);
    auto &cache = sharedConnections();
    if (auto existing = cache.value(key).lock())
        return existing;

    auto connection = connect(canonical, password, Mode::ReadWrite, problem);
    if (connection)
        cache.insert(key, connection);
    return connection;
}

std::shared_ptr<Connection> Connection::open(const QString &filePath, const QString &password, QString *error)
{
    DatabaseProblem problem;
    auto connection = openShared(filePath, password, &problem);
    if (!connection && error)
        *error = problem.openText();
    return connection;
}

std::shared_ptr<Connection> Connection::openReader(DatabaseProblem *problem) const
{
    const QString key = cacheKey(m_fileKey, QString::fromUtf8(m_key));
    IdleReaders &idle = idleReaders();
    std::shared_ptr<Connection> reader;
    {
        const std::lock_guard guard(idle.lock);
        auto &kept = idle.byFile[key];
        if (!kept.empty()) {
            reader = std::move(kept.back());
            kept.pop_back();
        }
    }
    if (!reader)
        reader = connect(m_filePath, QString::fromUtf8(m_key), Mode::ReadOnly, problem);
    if (!reader)
        return nullptr;
    // The worker's hold: when it lets go, the reader waits for the next worker.
    Connection *const lent = reader.get();
    return std::shared_ptr<Connection>(lent, [key, reader = std::move(reader)](Connection *) mutable {
        IdleReaders &idle = idleReaders();
        const std::lock_guard guard(idle.lock);
        auto &kept = idle.byFile[key];
        if (int(kept.size()) < IdleReaders::MostKept)
            kept.push_back(std::move(reader));
    });
}

std::shared_ptr<Connection> Connection::openWriter(DatabaseProblem *problem) const
{
    return connect(m_filePath, QString::fromUtf8(m_key), Mode::ReadWrite, problem);
}

void Connection::releaseUnused()
{
    {
        std::vector<std::shared_ptr<Connection>> closing;
        IdleReaders &idle = idleReaders();
        const std::lock_guard guard(idle.lock);
        for (auto &kept : idle.byFile)
            std::move(kept.begin(), kept.end(), std::back_inserter(closing));
        idle.byFile.clear();
    }
    auto &cache = sharedConnections();
    for (auto it = cache.begin(); it != cache.end();) {
        if (it.value().expired())
            it = cache.erase(it);
        else
            ++it;
    }
}

/*
 * Wraps one sqlite3 prepared statement for its lifetime. The constructor prepares it, bind() and
 * bindAll() fill its parameters, step() or run() executes it, and the column readers read the
 * current row. Each failure stores the engine's text and result code, which problem() turns into a
 * logged DatabaseProblem. Once preparing fails, every call returns false, Error or an empty value.
 */
#include "Statement.h"

#include "Connection.h"
#include "SqlCipher.h"

Statement::Statement(std::shared_ptr<Connection> connection, const QString &sql)
    : m_connection(std::move(connection))
{
    if (!m_connection) {
        m_error = QStringLiteral("no connection");
        m_resultCode = SQLITE_MISUSE;
        return;
    }
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(m_connection->handle(), utf8.constData(), int(utf8.size()), &m_stmt, nullptr) !=
        SQLITE_OK) {
        m_error = m_connection->lastErrorText();
        m_resultCode = m_connection->lastResultCode();
        // Preparing may leave a statement behind; finalizing releases it, and the null handle then
        // marks this statement invalid.
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

DatabaseProblem Statement::problem() const
{
    DatabaseProblem found = DatabaseProblem::fromResultCode(
        m_resultCode, m_connection ? m_connection->filePath() : QString(), m_error);
    found.log();
    return found;
}

bool Statement::bind(int index, const QVariant &value)
{
    if (!m_stmt)
        return false;
    int rc = SQLITE_OK;
    if (value.isNull()) {
        rc = sqlite3_bind_null(m_stmt, index);
    } else {
        // Integer-like types bind as 64-bit integers, doubles as REAL and byte arrays as BLOB;
        // every other type binds as the UTF-8 of its toString().
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::Bool:
            rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(m_stmt, index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            rc = sqlite3_bind_blob64(m_stmt, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                                     SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray text = value.toString().toUtf8();
            rc = sqlite3_bind_text64(m_stmt, index, text.constData(), sqlite3_uint64(text.size()),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        }
    }
    if (rc != SQLITE_OK) {
        m_error = m_connection->lastErrorText();
        m_resultCode = rc;
        return false;
    }
    return true;
}

bool Statement::bindAll(const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i) {
        // Parameters are numbered from 1, so values[0] binds ?1. The first failure stops binding,
        // and its error is the one kept.
        if (!bind(i + 1, values.at(i)))
            return false;
    }
    return true;
}

bool Statement::reset()
{
    if (!m_stmt)
        return false;
    sqlite3_reset(m_stmt);
    // Also clears the bindings, so any parameter not bound again is NULL on the next run.
    sqlite3_clear_bindings(m_stmt);
    return true;
}

Statement::Step Statement::step()
{
    if (!m_stmt)
        return Step::Error;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return Step::Row;
    if (rc == SQLITE_DONE)
        return Step::Done;
    m_error = m_connection->lastErrorText();
    m_resultCode = rc;
    return Step::Error;
}

bool Statement::run()
{
    Step result = step();
    // Any rows the statement does return are stepped through and discarded.
    while (result == Step::Row)
        result = step();
    return result == Step::Done;
}

int Statement::columnCount() const
{
    return m_stmt ? sqlite3_column_count(m_stmt) : 0;
}

QString Statement::columnName(int column) const
{
    return m_stmt ? QString::fromUtf8(sqlite3_column_name(m_stmt, column)) : QString();
}

QVariant Statement::value(int column) const
{
    if (!m_stmt)
        return {};
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(m_stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, column));
    case SQLITE_BLOB: {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(m_stmt, column));
        return QVariant(QByteArray(data, sqlite3_column_bytes(m_stmt, column)));
    }
    default:
        return QVariant(text(column));
    }
}

qint64 Statement::int64(int column) const
{
    return m_stmt ? sqlite3_column_int64(m_stmt, column) : 0;
}

QString Statement::text(int column) const
{
    if (!m_stmt)
        return {};
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    // The length comes from the byte count, so text with embedded zero bytes is kept whole; NULL
    // gives an empty QString.
    return data ? QString::fromUtf8(data, sqlite3_column_bytes(m_stmt, column)) : QString();
}

std::string_view Statement::utf8(int column) const
{
    if (!m_stmt)
        return {};
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return data ? std::string_view(data, size_t(sqlite3_column_bytes(m_stmt, column))) : std::string_view();
}

bool Statement::isNull(int column) const
{
    // With no prepared statement, every column counts as Null.
    return !m_stmt || sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

qint64 Statement::lastInsertRowId() const
{
    // The rowid and the change count belong to the connection and come from whichever statement
    // last ran on it, so they are read right after this statement's run().
    return m_connection ? sqlite3_last_insert_rowid(m_connection->handle()) : 0;
}

int Statement::changes() const
{
    return m_connection ? sqlite3_changes(m_connection->handle()) : 0;
}

#pragma once

#include "DatabaseProblem.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <string_view>

class Connection;
struct sqlite3_stmt;

// A prepared statement. The SQL text is fixed by the program; every value reaches it
// through bind(), never by splicing it into the text.
class Statement
{
public:
    enum class Step
    {
        Row,
        Done,
        Error
    };

    Statement(std::shared_ptr<Connection> connection, const QString &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    bool isValid() const { return m_stmt != nullptr; }
    // The engine's own description of the last failure (English), for the log.
    QString errorText() const { return m_error; }
    // The last failure as a problem of the database file, to tell the user; it is logged.
    DatabaseProblem problem() const;
    // The engine's result code of the last failure (extended form), SQLITE_OK when none.
    int resultCode() const { return m_resultCode; }

    // Binds parameter `index` (from 1). A null QVariant binds SQL NULL.
    bool bind(int index, const QVariant &value);
    bool bindAll(const QVariantList &values);
    bool reset();

    Step step();
    // Runs a statement that returns no rows; true when it completed.
    bool run();

    int columnCount() const;
    QString columnName(int column) const;
    QVariant value(int column) const;
    qint64 int64(int column) const;
    QString text(int column) const;
    // The column's bytes as stored (UTF-8 for text), valid until the next step or reset;
    // empty for Null.
    std::string_view utf8(int column) const;
    bool isNull(int column) const;

    qint64 lastInsertRowId() const;
    int changes() const;

private:
    std::shared_ptr<Connection> m_connection;
    sqlite3_stmt *m_stmt = nullptr;
    QString m_error;
    int m_resultCode = 0;
};

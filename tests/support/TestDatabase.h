#pragma once

#include "LayoutDatabase.h"
#include "db/Connection.h"
#include "db/Statement.h"
#include "files/ProgramFolder.h"
#include "settings/AppSettings.h"

#include <QFile>
#include <QHash>
#include <QStringList>
#include <QVariantList>
#include <memory>

// Direct access to a test's database, beside the windows under test: seeding rows,
// reading back what a window wrote, and making the database refuse writes. By default the
// database of the test's program folder.
class TestDatabase
{
public:
    explicit TestDatabase(const QString &path = DatabaseFilePath())
        : m_connection(Connection::open(path, AppSettings::databasePassword(), &m_error))
    {
    }

    bool isOpen() const { return m_connection != nullptr; }
    // Lets go of the database (so that a test can replace the file).
    void close() { m_connection.reset(); }
    std::shared_ptr<Connection> connection() const { return m_connection; }
    QString error() const { return m_error; }

    bool run(const QString &sql, const QVariantList &values = {})
    {
        Statement statement(m_connection, sql);
        const bool done = statement.bindAll(values) && statement.run();
        m_error = statement.errorText();
        return done;
    }

    // Every row of the query, each column as text ("<null>" for a missing value).
    QList<QStringList> rows(const QString &sql, const QVariantList &values = {})
    {
        Statement statement(m_connection, sql);
        QList<QStringList> result;
        if (!statement.bindAll(values)) {
            m_error = statement.errorText();
            return result;
        }
        while (statement.step() == Statement::Step::Row) {
            QStringList row;
            for (int i = 0; i < statement.columnCount(); ++i) {
                const QVariant value = statement.value(i);
                row << (value.isNull() ? QStringLiteral("<null>") : value.toString());
            }
            result << row;
        }
        return result;
    }

    qint64 count(const QString &table)
    {
        const auto result = rows(QStringLiteral("SELECT count(*) FROM ") + table);
        return result.isEmpty() ? -1 : result.first().first().toLongLong();
    }

    // From now on the database refuses to add or change rows of `table`, as a locked or
    // read-only database would.
    bool refuseWrites(const QString &table)
    {
        return run(QStringLiteral("CREATE TRIGGER refuse_insert BEFORE INSERT ON %1 BEGIN "
                                  "SELECT RAISE(ABORT, 'the database refused the write'); END")
                       .arg(table)) &&
               run(QStringLiteral("CREATE TRIGGER refuse_update BEFORE UPDATE ON %1 BEGIN "
                                  "SELECT RAISE(ABORT, 'the database refused the write'); END")
                       .arg(table)) &&
               run(QStringLiteral("CREATE TRIGGER refuse_delete BEFORE DELETE ON %1 BEGIN "
                                  "SELECT RAISE(ABORT, 'the database refused the write'); END")
                       .arg(table));
    }

    // Adds a website row; fields not given are Null; `id` 0 lets the database choose. Returns the row's ID,
    // or 0 on failure.
    qint64 add(const QHash<QString, QString> &fields, qint64 id = 0)
    {
        QString names = QStringLiteral("\"ID\"");
        QString marks = QStringLiteral("?");
        QVariantList values{id == 0 ? QVariant() : QVariant(id)};
        for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
            names += QStringLiteral(",\"") + it.key() + QLatin1Char('"');
            marks += QStringLiteral(",?");
            values << (it.value().isNull() ? QVariant() : QVariant(it.value()));
        }
        Statement insert(m_connection, QStringLiteral("INSERT INTO \"Table_Site\" (") + names +
                                           QStringLiteral(") VALUES (") + marks + QLatin1Char(')'));
        if (!insert.bindAll(values) || !insert.run())
            return 0;
        return insert.lastInsertRowId();
    }

    // Writes a copy of the whole database to `path` in the older (version 3) encryption format,
    // as an earlier build of the program made its files.
    bool exportInOlderFormat(const QString &path)
    {
        return ExportInOlderFormat(m_connection, path, AppSettings::databasePassword(), &m_error);
    }

    qint64 addTitled(const QString &title) { return add({{QStringLiteral("Onvan"), title}}); }

    // `count` rows with numbered titles, in one transaction.
    bool addMany(int count)
    {
        if (!m_connection->exec(QStringLiteral("BEGIN")))
            return false;
        Statement insert(m_connection,
                         QStringLiteral("INSERT INTO \"Table_Site\" (\"Onvan\",\"Address\") VALUES (?,?)"));
        for (int i = 1; i <= count; ++i) {
            if (!insert.reset() ||
                !insert.bindAll(
                    {QStringLiteral("site %1").arg(i), QStringLiteral("www.site%1.example").arg(i)}) ||
                !insert.run())
                return false;
        }
        return m_connection->exec(QStringLiteral("COMMIT"));
    }

private:
    QString m_error;
    std::shared_ptr<Connection> m_connection;
};

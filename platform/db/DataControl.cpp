/*
 * Keeps a window's rows of one table and the shared connection behind them. Every control is
 * entered in a process-wide set, so that closeAllOn() can find those open on one file, close them
 * and hold them shut until reopen() lets them open again. refresh(), select() and findById() build
 * a "SELECT rowid, *" statement and pass it to runQuery(), which steps its rows into the record
 * set. Any failed read goes through failRead(), which turns it into a DatabaseProblem and a
 * message in lastError().
 */
#include "DataControl.h"

#include "Connection.h"
#include "DatabaseCheck.h"
#include "SqlNames.h"
#include "Statement.h"
#include "files/ProgramFolder.h"
#include "settings/AppSettings.h"

#include <QFileInfo>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// Every data control of the program; they live on the window's thread.
QSet<DataControl *> &allControls()
{
    // Built on the first call, so it exists before the first control is constructed and after the
    // last one is destroyed.
    static QSet<DataControl *> controls;
    return controls;
}

} // namespace

DataControl::DataControl(const QString &table, QObject *parent) : QObject(parent), m_table(table)
{
    // The name is spliced into SQL text by quotedSqlName(); this check runs only in debug builds.
    Q_ASSERT(isPlainSqlName(table));
    allControls().insert(this);
}

DataControl::~DataControl()
{
    // Leaving the set on destruction keeps closeAllOn() from reaching a deleted control.
    allControls().remove(this);
}

QList<QPointer<DataControl>> DataControl::closeAllOn(const QString &filePath)
{
    // Both paths go through Connection::fileKey, so two spellings that give the same key count as
    // one file.
    const QString file = Connection::fileKey(filePath);
    QList<QPointer<DataControl>> closed;
    // Matches are collected before any is closed, because slots of connectionChanged may create or
    // destroy controls, which inserts into or removes from the set being walked.
    for (DataControl *control : std::as_const(allControls())) {
        if (control->isOpen() && Connection::fileKey(control->databaseFile()) == file)
            closed.append(control);
    }
    for (const QPointer<DataControl> &control : std::as_const(closed)) {
        // Null when a slot run by an earlier control's signal deleted this control.
        if (!control)
            continue;
        control->close();
        // Set after close(), so any later open() fails with Locked until reopen() clears the flag.
        control->m_letGo = true;
        emit control->connectionChanged();
    }
    return closed;
}

QString DataControl::reopen(const QList<QPointer<DataControl>> &controls)
{
    QString firstFailure;
    for (const QPointer<DataControl> &control : controls) {
        if (!control)
            continue;
        // Cleared first, or open() would refuse again.
        control->m_letGo = false;
        // Only the first failure's text is kept; later failures still get their signal.
        if (!control->open() && firstFailure.isEmpty())
            firstFailure = control->lastError();
        // Those left closed are told too: their windows open the file again when they next
        // read, or tell why they cannot.
        emit control->connectionChanged();
    }
    return firstFailure;
}

QString DataControl::databaseFile() const
{
    return m_filePath.isEmpty() ? DatabaseFilePath() : m_filePath;
}

bool DataControl::open()
{
    // An open connection is kept as it is, so a new file or password takes effect only after
    // close().
    if (m_connection)
        return true;
    if (m_letGo) {
        m_problem = DatabaseProblem(DatabaseProblem::Kind::Locked, databaseFile(), u"being replaced"_s);
        m_lastError = m_problem.openText();
        return false;
    }
    // m_passwordSet decides the choice, not the value, so a password given by setPassword() always
    // wins over the setting.
    const QString password = m_passwordSet ? m_password : AppSettings::databasePassword();
    // Cleared before the attempt, so a failed attempt reports only its own cause.
    m_problem = {};
    m_connection = Connection::openShared(databaseFile(), password, &m_problem);
    m_lastError = m_connection ? QString() : m_problem.openText();
    return m_connection != nullptr;
}

void DataControl::close()
{
    // Keeps the table name but drops the columns and rows, so nothing still refers to the
    // connection being released.
    m_recordset.reset(nullptr, m_table, {}, {});
    m_connection.reset();
}

bool DataControl::failRead(const Statement &statement)
{
    m_problem = statement.problem();
    // A query of a table that the file lacks, or lacks a column of, is told by what is missing.
    if (m_problem.kind() == DatabaseProblem::Kind::Other) {
        if (const TableLayout *expected = TableLayout::find(m_table)) {
            if (DatabaseProblem missing = DatabaseCheck::layout(m_connection, {*expected}))
                m_problem = missing;
        } else {
            m_problem = DatabaseProblem::missingTable(databaseFile(), m_table);
        }
    }
    m_problem.log();
    m_lastError = m_problem.readText();
    return false;
}

bool DataControl::runQuery(const QString &sql, const QVariantList &parameters)
{
    // Old rows are dropped first, so a failed open or bind leaves an empty set, not stale rows.
    m_recordset.reset(m_connection, m_table, {}, {});
    if (!open())
        return false;
    Statement query(m_connection, sql);
    if (!query.bindAll(parameters))
        return failRead(query);
    // Column 0 is the rowid from the SELECT, so names start at 1.
    QStringList columns;
    for (int i = 1; i < query.columnCount(); ++i)
        columns << query.columnName(i);

    QVector<RecordSet::Row> rows;
    Statement::Step step;
    // Ends on Done or Error; the rows read before an error are still stored below.
    while ((step = query.step()) == Statement::Step::Row) {
        RecordSet::Row row;
        row.rowId = query.int64(0);
        row.values.reserve(columns.size());
        for (int i = 1; i <= columns.size(); ++i)
            row.values << query.value(i);
        rows << row;
    }
    m_recordset.reset(m_connection, m_table, columns, std::move(rows));
    if (step == Statement::Step::Error)
        return failRead(query);
    // A success clears the previous failure.
    m_lastError.clear();
    m_problem = {};
    return true;
}

bool DataControl::refresh()
{
    return runQuery(u"SELECT rowid, * FROM "_s + quotedSqlName(m_table) + u" ORDER BY rowid"_s, {});
}

bool DataControl::select(const QString &condition, const QVariantList &parameters, const QString &orderBy)
{
    QString sql = u"SELECT rowid, * FROM "_s + quotedSqlName(m_table);
    // The condition is pasted in as SQL text, and values reach it only through parameters. For
    // example, select("\"Name\" = ?", {"x"}) runs SELECT rowid, * FROM <table> WHERE "Name" = ?
    // ORDER BY rowid.
    if (!condition.isEmpty())
        sql += u" WHERE "_s + condition;
    sql += u" ORDER BY "_s + (orderBy.isEmpty() ? u"rowid"_s : orderBy);
    return runQuery(sql, parameters);
}

bool DataControl::findById(qint64 id)
{
    // Every row matching the ID lands in the record set, not just one.
    return select(u"\"ID\" = ?"_s, {id});
}

qint64 DataControl::countAll()
{
    // -1 stands both for a failed open and for a failed read; lastError() tells them apart.
    if (!open())
        return -1;
    Statement count(m_connection, u"SELECT count(*) FROM "_s + quotedSqlName(m_table));
    if (count.step() != Statement::Step::Row) {
        // failRead() records the cause; its false is replaced by -1.
        failRead(count);
        return -1;
    }
    return count.int64(0);
}

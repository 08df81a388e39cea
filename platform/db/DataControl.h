#pragma once

#include "DatabaseProblem.h"
#include "RecordSet.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <memory>

class Connection;
class Statement;

// A window's link to one table of the database: it connects, runs the window's query and
// holds the resulting record set. The table name is fixed by the program; conditions are
// fixed SQL text and every value in them is a bound parameter.
class DataControl : public QObject
{
    Q_OBJECT
public:
    explicit DataControl(const QString &table, QObject *parent = nullptr);
    ~DataControl() override;

    // By default the database is KVDB.mdb in the program folder, opened with the
    // DatabasePassword setting.
    void setDatabaseFile(const QString &filePath) { m_filePath = filePath; }
    void setPassword(const QString &password)
    {
        m_password = password;
        m_passwordSet = true;
    }
    QString databaseFile() const;
    QString table() const { return m_table; }

    // Connects; false while the control has let go of a file that is being replaced
    // (closeAllOn() until reopen()).
    [[nodiscard]] bool open();
    bool isOpen() const { return m_connection != nullptr; }
    // Whether the control has let go of its file for a replacement still under way.
    bool hasLetGo() const { return m_letGo; }
    // Lets go of the rows and of the connection (the file stays open while other controls hold it).
    void close();

    // Before a database file is replaced: every open data control of the program on
    // `filePath` lets go of it and tells its window (connectionChanged), so that nothing of
    // the program keeps the file open; none opens it again until reopen(). Gives the controls
    // it closed, for reopen().
    static QList<QPointer<DataControl>> closeAllOn(const QString &filePath);
    // Gives the controls their file again (it was not replaced after all) and tells their
    // windows, also those whose control could not open it now (another program holds it
    // locked): such a control opens it at its next query. Empty when every control is open
    // again, else the reason of the first that is not.
    static QString reopen(const QList<QPointer<DataControl>> &controls);

signals:
    // closeAllOn() or reopen() closed or opened the control's connection: a window that gave
    // the connection on (to a list model) takes connection() again.
    void connectionChanged();

public:
    // "Select * from" the table, in stored order.
    [[nodiscard]] bool refresh();
    // Rows matching `condition` (SQL text with ? placeholders), ordered by `orderBy`.
    [[nodiscard]] bool select(const QString &condition, const QVariantList &parameters,
                              const QString &orderBy = {});
    // The one row whose ID equals `id`, or none.
    [[nodiscard]] bool findById(qint64 id);
    // Number of rows of the whole table, or -1 when the database cannot be read.
    qint64 countAll();

    RecordSet &recordset() { return m_recordset; }
    const RecordSet &recordset() const { return m_recordset; }
    std::shared_ptr<Connection> connection() const { return m_connection; }

    // The message of the last failure (opening or querying), in Persian, naming the database file.
    QString lastError() const { return m_lastError; }
    // The last failure's cause.
    DatabaseProblem lastProblem() const { return m_problem; }

private:
    bool runQuery(const QString &sql, const QVariantList &parameters);
    // Records a failure of `statement` to read the database; returns false.
    bool failRead(const Statement &statement);

    QString m_table;
    QString m_filePath;
    QString m_password;
    bool m_passwordSet = false;
    std::shared_ptr<Connection> m_connection;
    RecordSet m_recordset;
    QString m_lastError;
    DatabaseProblem m_problem;
    bool m_letGo = false;
};

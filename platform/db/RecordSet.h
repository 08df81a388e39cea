#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

class Connection;
class Statement;

// The rows a data control's query returned, with a current-row cursor, and the writes
// that add, change or delete single rows of the control's table. Every write reports
// whether it reached the file; a failed write leaves the rows as they were.
class RecordSet
{
public:
    int recordCount() const { return int(m_rows.size()); }
    bool isEof() const { return m_current < 0 || m_current >= m_rows.size(); }
    void moveFirst() { m_current = m_rows.isEmpty() ? -1 : 0; }
    void moveNext();
    int currentIndex() const { return m_current; }

    QStringList fieldNames() const { return m_columns; }
    int fieldIndex(const QString &name) const; // without regard to letter case; -1 when unknown
    // Fields of the current row by position (0 is the table's first column) or by name.
    QVariant field(int position) const;
    QVariant field(const QString &name) const;
    // The field as text; a Null field gives the empty text.
    QString text(int position) const { return field(position).toString(); }
    QString text(const QString &name) const { return field(name).toString(); }

    // Starts a new row; setField fills it and update() inserts it.
    void addNew();
    [[nodiscard]] bool setField(int position, const QVariant &value);
    [[nodiscard]] bool setField(const QString &name, const QVariant &value);
    // Writes the pending new row or the changes to the current row.
    [[nodiscard]] bool update();
    void cancelUpdate();
    // Deletes the current row from the table.
    [[nodiscard]] bool deleteCurrent();

    QString lastError() const { return m_lastError; }

    // Sends this record set's writes through `connection` from now on: a worker that was given a
    // copy of a window's rows writes them on a connection of its own.
    void writeThrough(std::shared_ptr<Connection> connection) { m_connection = std::move(connection); }
    // The connection the writes go through.
    std::shared_ptr<Connection> connection() const { return m_connection; }

private:
    friend class DataControl;
    struct Row
    {
        qint64 rowId = 0;
        QVector<QVariant> values;
    };

    void reset(std::shared_ptr<Connection> connection, QString table, QStringList columns, QVector<Row> rows);
    bool fail(const QString &message);
    // Records the failure of a write statement, told by its cause; returns false.
    bool failWrite(const Statement &statement);

    std::shared_ptr<Connection> m_connection;
    QString m_table;
    QStringList m_columns;
    QVector<Row> m_rows;
    int m_current = -1;

    bool m_adding = false;
    Row m_pending;
    QVector<bool> m_dirty;
    QString m_lastError;
};

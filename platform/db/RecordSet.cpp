/*
 * Holds a table's rows in memory with a cursor, and mirrors each single-row write to the file by
 * rowid. DataControl fills it through reset(). addNew() or setField() opens a pending row held in
 * m_pending and m_dirty, update() writes it and cancelUpdate() drops it. m_rows changes only after
 * a statement succeeds, and each failure lands in m_lastError.
 */
#include "RecordSet.h"

#include "Connection.h"
#include "SqlNames.h"
#include "Statement.h"

using namespace Qt::StringLiterals;

void RecordSet::reset(std::shared_ptr<Connection> connection, QString table, QStringList columns,
                      QVector<Row> rows)
{
    m_connection = std::move(connection);
    m_table = std::move(table);
    m_columns = std::move(columns);
    m_rows = std::move(rows);
    m_adding = false;
    m_dirty.clear();
    m_lastError.clear();
    moveFirst();
}

void RecordSet::moveNext()
{
    // Stops at recordCount(), the end position, and never moves from -1, so calls past the end
    // leave the cursor where it is.
    if (m_current >= 0 && m_current < m_rows.size())
        ++m_current;
}

int RecordSet::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant RecordSet::field(int position) const
{
    // While a new row is pending, fields are read from it rather than from the cursor's row.
    if (m_adding)
        return m_pending.values.value(position);
    if (isEof())
        return {};
    return m_rows.at(m_current).values.value(position);
}

QVariant RecordSet::field(const QString &name) const
{
    return field(fieldIndex(name));
}

void RecordSet::addNew()
{
    m_adding = true;
    m_pending = Row{};
    m_pending.values.resize(m_columns.size());
    m_dirty = QVector<bool>(m_columns.size(), false);
}

bool RecordSet::setField(int position, const QVariant &value)
{
    if (position < 0 || position >= m_columns.size())
        return fail(u"فيلد %1 وجود ندارد."_s.arg(position));
    if (!m_adding) {
        if (isEof())
            return fail(u"رکوردي براي تغيير انتخاب نشده است."_s);
        // The first change to the current row copies that row whole into m_pending; later changes
        // add to the copy until update() or cancelUpdate() ends the edit.
        if (m_dirty.isEmpty()) {
            m_pending = m_rows.at(m_current);
            m_dirty = QVector<bool>(m_columns.size(), false);
        }
    }
    m_pending.values[position] = value;
    m_dirty[position] = true;
    return true;
}

bool RecordSet::setField(const QString &name, const QVariant &value)
{
    const int position = fieldIndex(name);
    if (position < 0)
        return fail(u"فيلد %1 وجود ندارد."_s.arg(name));
    return setField(position, value);
}

void RecordSet::cancelUpdate()
{
    m_adding = false;
    m_dirty.clear();
}

bool RecordSet::fail(const QString &message)
{
    m_lastError = message;
    return false;
}

bool RecordSet::failWrite(const Statement &statement)
{
    return fail(statement.problem().writeText());
}

bool RecordSet::update()
{
    if (!m_connection) {
        cancelUpdate();
        return fail(DatabaseProblem::noDatabaseText());
    }
    QStringList names;
    QVariantList values;
    // Only changed columns are written, in column order, so names and values stay paired with the
    // ? marks by position.
    for (int i = 0; i < m_dirty.size(); ++i) {
        if (m_dirty.at(i)) {
            names << quotedSqlName(m_columns.at(i));
            values << m_pending.values.at(i);
        }
    }

    if (m_adding) {
        QString sql = u"INSERT INTO "_s + quotedSqlName(m_table);
        if (names.isEmpty()) {
            sql += u" DEFAULT VALUES"_s;
        } else {
            QStringList marks;
            marks.fill(u"?"_s, names.size());
            sql += u" ("_s + names.join(u", "_s) + u") VALUES ("_s + marks.join(u", "_s) + u')';
        }
        Statement insert(m_connection, sql);
        if (!insert.bindAll(values) || !insert.run()) {
            cancelUpdate();
            return failWrite(insert);
        }
        Row row;
        row.rowId = insert.lastInsertRowId();
        // Reads the inserted row back by rowid so that defaults and engine-assigned values reach
        // the cached row; columns are copied by position, up to the shorter of the two counts.
        Statement reread(m_connection, u"SELECT * FROM "_s + quotedSqlName(m_table) + u" WHERE rowid = ?"_s);
        row.values = m_pending.values;
        // Unread, the row keeps the values as they were given.
        if (reread.bind(1, row.rowId) && reread.step() == Statement::Step::Row) {
            for (int i = 0; i < m_columns.size() && i < reread.columnCount(); ++i)
                row.values[i] = reread.value(i);
        }
        m_rows.append(row);
        m_current = int(m_rows.size()) - 1;
        cancelUpdate();
        return true;
    }

    // Nothing changed, so no statement runs and the call succeeds.
    if (m_dirty.isEmpty() || names.isEmpty()) {
        cancelUpdate();
        return true;
    }
    QStringList assignments;
    for (const QString &name : std::as_const(names))
        assignments << name + u" = ?"_s;
    Statement change(m_connection, u"UPDATE "_s + quotedSqlName(m_table) + u" SET "_s +
                                       assignments.join(u", "_s) + u" WHERE rowid = ?"_s);
    // The rowid binds last, to the ? of WHERE rowid.
    values << m_pending.rowId;
    if (!change.bindAll(values) || !change.run()) {
        cancelUpdate();
        return failWrite(change);
    }
    // A count other than 1 is taken to mean that no row has this rowid any more; the cached row
    // stays as it was.
    if (change.changes() != 1) {
        cancelUpdate();
        return fail(u"اين رکورد ديگر در بانک اطلاعات نيست."_s);
    }
    m_rows[m_current] = m_pending;
    cancelUpdate();
    return true;
}

bool RecordSet::deleteCurrent()
{
    if (!m_connection)
        return fail(DatabaseProblem::noDatabaseText());
    if (isEof())
        return fail(u"رکوردي براي حذف انتخاب نشده است."_s);
    Statement remove(m_connection, u"DELETE FROM "_s + quotedSqlName(m_table) + u" WHERE rowid = ?"_s);
    if (!remove.bind(1, m_rows.at(m_current).rowId) || !remove.run())
        return failWrite(remove);
    // The cursor keeps its index, which now holds the following row. For example, deleting index 2
    // of 3 rows leaves 2 rows with the cursor at 2, the end.
    m_rows.removeAt(m_current);
    if (m_current >= m_rows.size())
        m_current = int(m_rows.size());
    return true;
}

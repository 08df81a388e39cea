/*
 * Keeps a small list's rows through its DataControl. load reads a row's texts by ID, save adds or
 * rewrites a row, and remove deletes one. Each call leaves the failure text in m_lastError. write
 * sets texts on whatever row the record set is on, so add starts a new record first and change
 * loads its row first.
 */
#include "SimpleListRecords.h"

#include "db/RecordDeletion.h"

#include "db/DataControl.h"

#include <optional>
#include <span>
#include <vector>

namespace {

std::span<const QString> spanOf(const QStringList &texts)
{
    // The span views the list's own storage, so it is valid only while that list lives unchanged.
    return {texts.constData(), size_t(texts.size())};
}

} // namespace

SimpleListRecords::SimpleListRecords(DataControl &table, QStringList columns, QString uniqueColumn)
    : m_table(table), m_columns(std::move(columns)), m_uniqueColumn(std::move(uniqueColumn))
{
}

SimpleListRecords::Outcome SimpleListRecords::load(qint64 id, QStringList *texts)
{
    // There is one slot per column, in column order. A column without a value reads as an empty
    // text below.
    std::vector<std::optional<QString>> stored(size_t(m_columns.size()));
    const Outcome found = ReadRecordTexts(m_table, id, spanOf(m_columns), stored, &m_lastError);
    texts->clear();
    for (const auto &text : stored)
        texts->append(text.value_or(QString()));
    return found;
}

bool SimpleListRecords::write(const QStringList &typed)
{
    RecordSet &rows = m_table.recordset();
    if (!SetTrimmedTexts(rows, spanOf(m_columns), spanOf(typed), &m_lastError))
        return false;
    if (rows.update())
        return true;
    m_lastError = rows.lastError();
    return false;
}

SimpleListRecords::Saved SimpleListRecords::save(std::optional<qint64> id, const QStringList &typed)
{
    return id ? change(*id, typed) : add(typed);
}

SimpleListRecords::Saved SimpleListRecords::add(const QStringList &typed)
{
    // value() gives an empty text when the unique column is not among m_columns, because indexOf
    // then returns -1.
    const QString unique = typed.value(m_columns.indexOf(m_uniqueColumn)).trimmed();
    switch (CheckTextTaken(m_table, m_uniqueColumn, unique, &m_lastError)) {
    case ValueCheck::Taken:
        return Saved::Taken;
    case ValueCheck::Failed:
        return Saved::Failed;
    case ValueCheck::Free:
        break;
    }
    if (!StartNewRecord(m_table, &m_lastError))
        return Saved::Failed;
    if (write(typed))
        return Saved::Done;
    // Dropping the half-written new record means a failed add leaves no row behind.
    m_table.recordset().cancelUpdate();
    return Saved::Failed;
}

SimpleListRecords::Saved SimpleListRecords::change(qint64 id, const QStringList &typed)
{
    QStringList unused;
    // The texts are not needed. Loading only checks that the row still exists before it is written
    // over.
    switch (load(id, &unused)) {
    case Outcome::Missing:
        return Saved::Gone;
    case Outcome::Failed:
        return Saved::Failed;
    case Outcome::Done:
        break;
    }
    return write(typed) ? Saved::Done : Saved::Failed;
}

SimpleListRecords::Outcome SimpleListRecords::remove(qint64 id)
{
    return DeleteRecord(m_table, id, &m_lastError);
}

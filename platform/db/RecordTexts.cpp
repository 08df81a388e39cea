/*
 * Editor helpers that read a record's columns into optional texts, write trimmed texts into the
 * record set's pending row, start a new row and test a value for uniqueness. On failure they copy
 * the control's or the record set's last error into the optional error.
 */
#include "RecordTexts.h"

#include "DataControl.h"
#include "SqlNames.h"

using namespace Qt::StringLiterals;

namespace {

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

RecordOutcome ReadRecordTexts(DataControl &table, qint64 id, std::span<const QString> columns,
                              std::span<std::optional<QString>> texts, QString *error)
{
    if (!table.findById(id)) {
        fail(error, table.lastError());
        return RecordOutcome::Failed;
    }
    const RecordSet &rows = table.recordset();
    if (rows.isEof())
        return RecordOutcome::Missing;
    // Pairs columns with texts up to the shorter span; a Null value, or a name the record set does
    // not know, gives nullopt.
    for (size_t k = 0; k < columns.size() && k < texts.size(); ++k) {
        const QVariant value = rows.field(columns[k]);
        texts[k] = value.isNull() ? std::nullopt : std::optional<QString>(value.toString());
    }
    return RecordOutcome::Done;
}

bool SetTrimmedTexts(RecordSet &rows, std::span<const QString> columns, std::span<const QString> texts,
                     QString *error)
{
    for (size_t k = 0; k < columns.size() && k < texts.size(); ++k) {
        if (!rows.setField(columns[k], texts[k].trimmed())) {
            // Drops every field set so far, so a partial edit never reaches update().
            rows.cancelUpdate();
            return fail(error, rows.lastError());
        }
    }
    return true;
}

bool StartNewRecord(DataControl &table, QString *error)
{
    // The record set knows the table's columns once a query has run.
    if (table.recordset().fieldNames().isEmpty() && !table.select(u"0"_s, {}))
        return fail(error, table.lastError());
    table.recordset().addNew();
    return true;
}

ValueCheck CheckTextTaken(DataControl &table, const QString &column, const QString &value, QString *error)
{
    // "=" compares texts exactly, letter case included, and a missing value matches nothing.
    if (!table.select(quotedSqlName(column) + u" = ?"_s, {value})) {
        fail(error, table.lastError());
        return ValueCheck::Failed;
    }
    // Any returned row counts as taken.
    return table.recordset().isEof() ? ValueCheck::Free : ValueCheck::Taken;
}

#pragma once

#include <QString>
#include <optional>
#include <span>

class DataControl;
class RecordSet;

// How a look-up or a change of one record by its ID went.
enum class RecordOutcome
{
    Done,
    Missing, // no row has the ID (any more)
    Failed   // the table could not be read or written
};

// Whether a value is already taken by another row.
enum class ValueCheck
{
    Free,
    Taken,
    Failed
};

// The editors' reading and writing of a record's texts, column by column.

// Looks the record `id` up and reads `columns` into `texts` (a column without a value gives no
// text). The record stays the control's current row, ready to be changed.
RecordOutcome ReadRecordTexts(DataControl &table, qint64 id, std::span<const QString> columns,
                              std::span<std::optional<QString>> texts, QString *error);
// Sets `columns` of the record set's current or new row to `texts` with their leading and
// trailing blanks removed. On failure the pending change is dropped.
[[nodiscard]] bool SetTrimmedTexts(RecordSet &rows, std::span<const QString> columns,
                                   std::span<const QString> texts, QString *error);
// Starts a new row of the control's table (reading the table's columns first when needed).
[[nodiscard]] bool StartNewRecord(DataControl &table, QString *error);
// Whether a row has exactly `value` in `column`, letter case included (a missing value
// matches nothing). `column` is a name the program fixed.
ValueCheck CheckTextTaken(DataControl &table, const QString &column, const QString &value, QString *error);

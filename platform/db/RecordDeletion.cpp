/*
 * Deletes one record by ID: the control's look-up selects the row first, and only a row that
 * look-up returned is deleted, so an absent ID deletes nothing.
 */
#include "RecordDeletion.h"

#include "DataControl.h"

RecordOutcome DeleteRecord(DataControl &table, qint64 id, QString *error)
{
    if (!table.findById(id)) {
        if (error)
            *error = table.lastError();
        return RecordOutcome::Failed;
    }
    RecordSet &rows = table.recordset();
    rows.moveFirst();
    if (rows.isEof())
        return RecordOutcome::Missing;
    if (rows.deleteCurrent())
        return RecordOutcome::Done;
    if (error)
        *error = rows.lastError();
    return RecordOutcome::Failed;
}

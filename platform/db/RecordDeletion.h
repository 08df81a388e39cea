#pragma once

#include "RecordTexts.h"

#include <QString>

class DataControl;

// Deletes the record `id` of the control's table: Missing when no row has it (any more), so
// that nothing else is deleted in its place; Failed, with the cause in `error`, when the table
// cannot be read or refuses the deletion.
RecordOutcome DeleteRecord(DataControl &table, qint64 id, QString *error);

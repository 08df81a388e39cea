#pragma once

#include "db/RecordTexts.h"

#include <QString>

class QDialog;
class QWidget;

// What the editors tell when their record cannot be read or written.

// Tells a Missing record with `missingText`, a Failed one as `failedWhat` and its cause.
// True when there was something to tell (the outcome was not Done).
bool TellRecordProblem(QWidget *parent, RecordOutcome outcome, const QString &missingText,
                       const QString &failedWhat, const QString &cause);
// Refuses with `text` once the dialog is open and then closes it: an editor whose record
// cannot be opened.
void RefuseAndClose(QDialog *dialog, const QString &text);

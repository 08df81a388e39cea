/*
 * Turns an editor's record outcome into a message box, and refuses and closes an editor from the
 * event loop.
 */
#include "EditorMessages.h"

#include "MessageBoxes.h"

#include <QDialog>

bool TellRecordProblem(QWidget *parent, RecordOutcome outcome, const QString &missingText,
                       const QString &failedWhat, const QString &cause)
{
    switch (outcome) {
    case RecordOutcome::Missing:
        Msg::refusal(parent, missingText);
        return true;
    case RecordOutcome::Failed:
        Msg::failure(parent, failedWhat, cause);
        return true;
    case RecordOutcome::Done:
        break;
    }
    return false;
}

void RefuseAndClose(QDialog *dialog, const QString &text)
{
    // Queued, so it runs from the event loop: the dialog is already open when the refusal shows
    // and reject() closes it.
    QMetaObject::invokeMethod(
        dialog,
        [dialog, text] {
            Msg::refusal(dialog, text);
            dialog->reject();
        },
        Qt::QueuedConnection);
}

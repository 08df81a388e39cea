#pragma once

#include <QProgressDialog>

class QProgressBar;

// The progress window of a long task: the task's text and a bar, over every window of the
// program (application-modal), so that nothing else can be started or changed while the task
// runs. It stays up until the program closes it when the task has ended: with a Cancel button,
// a click on it, Escape and the window's close box only ask the task to stop.
class ProgressWindow : public QProgressDialog
{
    Q_OBJECT
public:
    ProgressWindow(QWidget *owner, const QString &text, bool cancellable);

    // Shows the task `permille` thousandths done. Only the bar moves: the dialog's own
    // setValue runs the event loop while the window is modal, and whatever that loop
    // delivers (the task's end among it) could delete the window under the call.
    void showDone(int permille);

public slots:
    void reject() override;

signals:
    // The user asked the task to stop (once).
    void cancelRequested();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void requestCancel();

    QProgressBar *m_bar = nullptr;
    bool m_cancellable = false;
    bool m_cancelRequested = false;
};

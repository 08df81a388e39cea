/*
 * A progress dialog with a 0 to 1000 bar that never closes or resets itself. The Cancel button,
 * Escape and the close box all lead into requestCancel, which acts only once and only emits a
 * signal.
 */
#include "ProgressWindow.h"

#include <QCloseEvent>
#include <QProgressBar>
#include <QPushButton>

using namespace Qt::StringLiterals;

ProgressWindow::ProgressWindow(QWidget *owner, const QString &text, bool cancellable)
    : QProgressDialog(text, QString(), 0, 1000, owner), m_bar(new QProgressBar(this)),
      m_cancellable(cancellable)
{
    setObjectName(u"Progress"_s);
    // The bar gets the dialog's range because showDone sets the bar directly, bypassing the
    // dialog's own value.
    m_bar->setRange(0, 1000);
    setBar(m_bar);
    setWindowModality(Qt::ApplicationModal);
    // Shown at once, without the dialog's usual delay.
    setMinimumDuration(0);
    setAutoClose(false);
    setAutoReset(false);
    if (cancellable) {
        auto *cancel = new QPushButton(u"انصراف"_s, this);
        cancel->setObjectName(u"Cancel"_s);
        setCancelButton(cancel);
        // The button only asks; the window stays until the task has stopped.
        cancel->disconnect(this);
        connect(cancel, &QPushButton::clicked, this, &ProgressWindow::requestCancel);
    } else {
        setCancelButton(nullptr);
    }
}

void ProgressWindow::showDone(int permille)
{
    m_bar->setValue(permille);
}

void ProgressWindow::reject()
{
    requestCancel();
}

void ProgressWindow::closeEvent(QCloseEvent *event)
{
    // Ignored, so the close box never closes the window; only the program does.
    event->ignore();
    requestCancel();
}

void ProgressWindow::requestCancel()
{
    if (!m_cancellable || m_cancelRequested)
        return;
    m_cancelRequested = true;
    // Looked up by its object name, since no field keeps the button.
    if (QPushButton *cancel = findChild<QPushButton *>(u"Cancel"_s))
        cancel->setEnabled(false);
    // The flag set above makes this line get added to the label only once.
    setLabelText(labelText() + u"\nدر حال توقف ..."_s);
    emit cancelRequested();
}

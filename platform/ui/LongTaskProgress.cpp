#include "LongTaskProgress.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace {

constexpr int UpdateEveryMs = 40;

} // namespace

LongTaskProgress::LongTaskProgress(QWidget *owner, QString text) : m_owner(owner), m_text(std::move(text))
{
    m_clock.start();
}

LongTaskProgress::~LongTaskProgress()
{
    delete m_dialog;
}

void LongTaskProgress::update(qint64 done, qint64 total)
{
    m_nextUpdateMs = m_clock.elapsed() + UpdateEveryMs;
    if (!m_dialog && m_clock.elapsed() >= ShowAfterMs) {
        m_dialog = new QProgressDialog(m_text, QString(), 0, 1000, m_owner);
        m_dialog->setObjectName(QStringLiteral("Progress"));
        m_dialog->setWindowModality(Qt::WindowModal);
        m_dialog->setCancelButton(nullptr);
        m_dialog->setMinimumDuration(0);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        m_dialog->show();
        m_shown = true;
    }
    if (m_dialog)
        m_dialog->setValue(int(qBound(qint64(0), done * 1000 / qMax(qint64(1), total), qint64(1000))));
    // Unless the progress window stands between the user and the windows, only painting and
    // timers are let through, so no click can start something else meanwhile.
    const bool guarded = m_dialog && m_dialog->isVisible();
    QCoreApplication::processEvents(guarded ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
}

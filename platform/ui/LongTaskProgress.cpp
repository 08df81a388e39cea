#include "LongTaskProgress.h"

#include "ProgressWindow.h"

#include <QCoreApplication>

namespace {

constexpr int UpdateEveryMs = 40;

} // namespace

LongTaskProgress::LongTaskProgress(QWidget *owner, QString text) : m_owner(owner), m_text(std::move(text))
{
    m_clock.start();
}

LongTaskProgress::~LongTaskProgress()
{
    delete m_window;
}

void LongTaskProgress::update(qint64 done, qint64 total)
{
    m_nextUpdateMs = m_clock.elapsed() + UpdateEveryMs;
    if (!m_window && m_clock.elapsed() >= ShowAfterMs) {
        m_window = new ProgressWindow(m_owner, m_text, false);
        m_window->show();
        m_shown = true;
    }
    if (m_window)
        m_window->showDone(int(qBound(qint64(0), done * 1000 / qMax(qint64(1), total), qint64(1000))));
    // Unless the progress window stands between the user and every window, only painting and
    // timers are let through, so no click can start something else meanwhile.
    const bool guarded = m_window && m_window->isVisible();
    QCoreApplication::processEvents(guarded ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
}

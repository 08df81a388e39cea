/*
 * Runs a task's work on a worker while a ProgressRun, a child of the owner, swallows input to
 * every window through an application-wide event filter. After ProgressShowsAfterMs a progress
 * window appears and is refreshed from the shared TaskProgress. When the work returns, finish()
 * removes the filter and the window, then calls done with whether the progress was cancelled.
 */
#include "BehindProgress.h"

#include "ProgressWindow.h"
#include "UnaskedWindows.h"
#include "threads/OffThread.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <memory>

namespace {

// 40 ms gives 25 refreshes of the shown progress a second.
constexpr int UpdateEveryMs = 40;

// One task behind its progress: lives from the start of the work until `done` has run, as a
// child of the task's owner, so that the owner's end ends it too.
class ProgressRun : public QObject
{
public:
    ProgressRun(QWidget *owner, QString text, std::function<void(bool)> done)
        : QObject(owner), m_owner(owner), m_text(std::move(text)), m_done(std::move(done))
    {
        // A filter on the application sees events for every object, so input is blocked from the
        // start, before any progress window exists.
        qApp->installEventFilter(this);
        m_showing.setSingleShot(true);
        connect(&m_showing, &QTimer::timeout, this, &ProgressRun::showWindow);
        m_showing.start(ProgressShowsAfterMs);
        connect(&m_ticks, &QTimer::timeout, this, [this] {
            if (m_window)
                m_window->showDone(m_progress->permille());
        });
    }

    ~ProgressRun() override
    {
        // Runs when the owner goes before finish(): the work is told to stop, and because this run
        // is RunOffThread's receiver, its result is dropped and done never runs.
        m_progress->cancel();
        qApp->removeEventFilter(this);
        delete m_window;
    }

    std::shared_ptr<TaskProgress> progress() const { return m_progress; }

    void finish()
    {
        qApp->removeEventFilter(this);
        m_showing.stop();
        m_ticks.stop();
        delete m_window;
        const bool finished = !m_progress->isCancelled();
        // done is moved to a local because done may destroy the owner, and with it this child
        // object, while it runs.
        const std::function<void(bool)> done = std::move(m_done);
        deleteLater();
        done(finished);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool input = event->isInputEvent() || event->type() == QEvent::Shortcut;
        // Returning true eats the event; only events for the progress window pass, so its Cancel
        // button still works.
        return input && !isInProgressWindow(watched);
    }

private:
    void showWindow()
    {
        m_window = new ProgressWindow(m_owner, m_text, true);
        connect(m_window, &ProgressWindow::cancelRequested, this,
                [progress = m_progress] { progress->cancel(); });
        m_window->showDone(m_progress->permille());
        m_window->show();
        m_ticks.start(UpdateEveryMs);
    }

    bool isInProgressWindow(QObject *watched) const
    {
        if (!m_window)
            return false;
        if (auto *widget = qobject_cast<QWidget *>(watched))
            return widget->window() == m_window;
        if (auto *window = qobject_cast<QWindow *>(watched))
            return window == m_window->windowHandle();
        return false;
    }

    QPointer<QWidget> m_owner;
    QString m_text;
    std::function<void(bool)> m_done;
    std::shared_ptr<TaskProgress> m_progress = std::make_shared<TaskProgress>();
    // Windows nobody asked for wait until the task, and what its end opens, are over.
    UnaskedWindows::Hold m_unaskedWindowsWait;
    QTimer m_showing;
    QTimer m_ticks;
    QPointer<ProgressWindow> m_window; // a child of the owner, which may take it first
};

} // namespace

void RunBehindProgress(QWidget *owner, const QString &text, std::function<void(TaskProgress &)> work,
                       std::function<void(bool finished)> done)
{
    auto *run = new ProgressRun(owner, text, std::move(done));
    // The work's lambda shares ownership of the progress, so the worker can still report to it
    // after the run is destroyed.
    RunOffThread(
        run, [progress = run->progress(), work = std::move(work)] { work(*progress); },
        [run] { run->finish(); });
}

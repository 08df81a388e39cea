/*
 * Runs a job on its own thread while the calling thread waits in a local event loop that the
 * thread's finished signal ends. Only a job still running after the delay gets a progress window,
 * which a timer feeds from the shared TaskProgress. The call returns only after the thread has
 * been joined.
 */
#include "WorkerTask.h"

#include "LongTaskProgress.h"
#include "ProgressWindow.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <memory>

namespace {

// 40 ms, so the window's figure is refreshed 25 times a second.
constexpr int UpdateEveryMs = 40;

} // namespace

bool RunWorkerTask(QWidget *owner, const QString &text, const std::function<void(TaskProgress &)> &work)
{
    TaskProgress progress;
    // work and progress are captured by reference; the wait at the end keeps both alive until the
    // thread is done.
    const std::unique_ptr<QThread> worker(QThread::create([&work, &progress] { work(progress); }));
    QEventLoop waiting;
    // The connection is queued across threads, so a thread that ends before exec starts still
    // quits the loop once it runs.
    QObject::connect(worker.get(), &QThread::finished, &waiting, &QEventLoop::quit);
    worker->start();

    // A short task ends before anything shows; input waits until it has.
    QTimer::singleShot(LongTaskProgress::ShowAfterMs, &waiting, &QEventLoop::quit);
    waiting.exec(QEventLoop::ExcludeUserInputEvents);

    // The timer quit the first wait while the job still runs; otherwise no window is ever made.
    if (!worker->isFinished()) {
        ProgressWindow window(owner, text, true);
        QObject::connect(&window, &ProgressWindow::cancelRequested, &window,
                         [&progress] { progress.cancel(); });
        QTimer ticks;
        QObject::connect(&ticks, &QTimer::timeout, &window, [&] { window.showDone(progress.permille()); });
        ticks.start(UpdateEveryMs);
        // Set before show, so the first paint already has the current figure.
        window.showDone(progress.permille());
        window.show();
        waiting.exec();
    }
    worker->wait();
    return !progress.isCancelled();
}

// korvel-test: threads
#include "Draining.h"
#include "TestEnvironment.h"
#include "Typing.h"
#include "ui/BehindProgress.h"
#include "ui/ProgressWindow.h"

#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <atomic>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// A top-level window apart from the task's owner, with a button that counts its clicks.
struct OtherWindow
{
    QWidget window;
    QPushButton *button = new QPushButton(u"ديگر"_s, &window);
    int clicks = 0;

    // Shows the window and waits until it is exposed so that later clicks can reach it; a timeout
    // only warns, and the test goes on.
    OtherWindow()
    {
        // With the button as context, the connection ends when the button goes; clicks is what the
        // tests read to see whether a click got through.
        QObject::connect(button, &QPushButton::clicked, button, [this] { ++clicks; });
        window.show();
        if (!QTest::qWaitForWindowExposed(&window, PatienceMs))
            qWarning("the other window was not shown");
    }
};

// Gives the progress window only while it is both the active modal widget and visible; any other
// modal widget, or none, gives nullptr.
QProgressDialog *shownProgressWindow()
{
    auto *window = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
    return window && window->isVisible() ? window : nullptr;
}

} // namespace

class BehindProgressTest : public QObject
{
    Q_OBJECT

private slots:
    // A task that ends at once must run on a thread other than the test's, report success, and
    // never make a progress window visible in any 5 ms sample.
    void aShortTaskRunsOffTheWindowsThreadAndShowsNothing()
    {
        QWidget owner;
        owner.show();
        bool windowSeen = false;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] { windowSeen = windowSeen || shownProgressWindow(); });
        watch.start(5);
        QThread *ranOn = nullptr;
        std::optional<bool> finished;

        RunBehindProgress(
            &owner, u"کار کوتاه"_s,
            [&](TaskProgress &progress) {
                ranOn = QThread::currentThread();
                progress.report(1, 1);
            },
            [&finished](bool ended) { finished = ended; });

        // QTRY keeps the event loop running while it waits, which lets the finish callback arrive;
        // the optional tells a missing call apart from a call with false.
        QTRY_VERIFY_WITH_TIMEOUT(finished.has_value(), PatienceMs);
        QVERIFY(*finished);
        QVERIFY(ranOn && ranOn != QThread::currentThread());
        QVERIFY(!windowSeen);
    }

    // While the work runs the progress window is drawn afresh as it goes, no other window takes
    // a click, and Cancel stops the work; the window closes when the work has stopped.
    void theProgressStaysLiveAndCancelStopsTheWork()
    {
        QWidget owner;
        owner.show();
        OtherWindow other;
        QList<int> shownValues;
        bool cancelClicked = false;
        QTimer watch;
        // Each sample records the bar's value. The first sample clicks the other window, which
        // must stay blocked, and the tenth clicks Cancel, after which cancelClicked stops sampling
        // so that exactly ten values are kept.
        connect(&watch, &QTimer::timeout, this, [&] {
            QProgressDialog *window = shownProgressWindow();
            if (!window || cancelClicked)
                return;
            shownValues << window->value();
            if (shownValues.size() == 1)
                clickThroughItsWindow(other.button);
            if (shownValues.size() == 10) {
                cancelClicked = true;
                // findChild looks the button up by object name, so the dialog's cancel button must
                // be named Cancel.
                clickThroughItsWindow(window->findChild<QPushButton *>(u"Cancel"_s));
            }
        });
        watch.start(20);
        bool stoppedOnRequest = false;
        std::optional<bool> finished;

        RunBehindProgress(
            &owner, u"کار طولاني"_s,
            [&](TaskProgress &progress) {
                // At 1 ms a step, 20000 steps take at least 20 s, so Cancel must come before the
                // loop runs through; stoppedOnRequest records whether it ended by Cancel rather
                // than by the clock.
                constexpr int Steps = 20000;
                QElapsedTimer clock;
                clock.start();
                for (int done = 0; done < Steps && !progress.isCancelled() && clock.elapsed() < PatienceMs;
                     ++done) {
                    progress.report(done, Steps);
                    QThread::msleep(1);
                }
                stoppedOnRequest = progress.isCancelled();
            },
            [&finished](bool ended) { finished = ended; });
        // Meanwhile the window's thread is free, and no click reaches another window.
        clickThroughItsWindow(other.button);

        QTRY_VERIFY_WITH_TIMEOUT(finished.has_value(), PatienceMs);
        QVERIFY(!*finished);
        QVERIFY(stoppedOnRequest);
        QCOMPARE(shownValues.size(), 10);
        // A later value above the first shows that the window was redrawn as the work reported;
        // the message prints the last value.
        QVERIFY2(shownValues.constLast() > shownValues.constFirst(),
                 qPrintable(QString::number(shownValues.constLast())));
        // Neither the click right after starting nor the one from the first sample may reach the
        // other window.
        QCOMPARE(other.clicks, 0);
        QVERIFY(!shownProgressWindow());
    }

    // Moving the bar runs no event loop: the task's end, delivered by that loop, would delete
    // the window under the call.
    void theBarMovesWithoutRunningTheEventLoop()
    {
        QWidget owner;
        owner.show();
        auto *window = new ProgressWindow(&owner, u"کار طولاني"_s, true);
        window->showDone(100);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window, PatienceMs));
        bool delivered = false;
        // The queued call runs only when the event loop next processes events, so delivered shows
        // whether showDone ran one.
        QMetaObject::invokeMethod(
            window, [&delivered] { delivered = true; }, Qt::QueuedConnection);
        window->showDone(500);
        QCOMPARE(window->value(), 500);
        QVERIFY(!delivered);
        QTRY_VERIFY(delivered);
        delete window;
    }

    // A window that closes under its task: the task is asked to stop, and nothing is told.
    void anOwnerThatGoesStopsTheTaskAndHearsNothing()
    {
        // Held in a unique_ptr so that the owner can be destroyed while the task runs.
        auto owner = std::make_unique<QWidget>();
        owner->show();
        // Atomic because the worker writes these while the test thread reads them.
        std::atomic<bool> started{false};
        std::atomic<bool> stoppedOnRequest{false};
        bool told = false;
        RunBehindProgress(
            owner.get(), u"کار طولاني"_s,
            [&](TaskProgress &progress) {
                started = true;
                QElapsedTimer clock;
                clock.start();
                while (!progress.isCancelled() && clock.elapsed() < PatienceMs)
                    QThread::msleep(1);
                stoppedOnRequest = progress.isCancelled();
            },
            [&told](bool) { told = true; });
        // Waiting for the start makes sure the owner goes during the work and not before it.
        QTRY_VERIFY_WITH_TIMEOUT(started, PatienceMs);
        owner.reset();
        // The checks below read what the worker wrote, so DrainWorkers must have let the task end
        // first.
        DrainWorkers();
        QVERIFY(stoppedOnRequest);
        QVERIFY(!told);
        QVERIFY(!shownProgressWindow());
    }
};

KORVEL_TEST_MAIN(BehindProgressTest)
#include "tst_BehindProgress.moc"

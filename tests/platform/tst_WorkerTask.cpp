// korvel-test: threads
#include "TestEnvironment.h"
#include "Typing.h"
#include "ui/WorkerTask.h"

#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>

using namespace Qt::StringLiterals;

namespace {

// A top-level window apart from the task's owner, with a button that counts its clicks.
struct OtherWindow
{
    // The button is a child of window, so it is deleted with it; clicks counts the button's
    // clicked signals.
    QWidget window;
    QPushButton *button = new QPushButton(u"ديگر"_s, &window);
    int clicks = 0;

    OtherWindow()
    {
        // The button is the context, so the connection ends when the button is deleted.
        QObject::connect(button, &QPushButton::clicked, button, [this] { ++clicks; });
        window.show();
        if (!QTest::qWaitForWindowExposed(&window, PatienceMs))
            qWarning("the other window was not shown");
    }
};

QProgressDialog *shownProgressWindow()
{
    // Returns the active modal widget only when it is a visible QProgressDialog, and null
    // otherwise.
    auto *window = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
    return window && window->isVisible() ? window : nullptr;
}

} // namespace

class WorkerTaskTest : public QObject
{
    Q_OBJECT

private slots:
    void aShortTaskRunsOffTheWindowsThreadAndShowsNothing()
    {
        QWidget owner;
        owner.show();
        bool windowSeen = false;
        QTimer watch;
        // windowSeen latches: once any 5 ms poll finds a progress window, it stays true.
        connect(&watch, &QTimer::timeout, this, [&] { windowSeen = windowSeen || shownProgressWindow(); });
        watch.start(5);
        QThread *ranOn = nullptr;

        const bool ran = RunWorkerTask(&owner, u"کار کوتاه"_s, [&](TaskProgress &progress) {
            ranOn = QThread::currentThread();
            progress.report(1, 1);
        });

        QVERIFY(ran);
        // ranOn is written by the work, so a value different from this thread proves the work ran
        // on another thread.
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
        // On each tick while the progress window is shown, its value is recorded. The first tick
        // clicks the other window's button, and the tenth clicks Cancel and stops further
        // recording.
        connect(&watch, &QTimer::timeout, this, [&] {
            QProgressDialog *window = shownProgressWindow();
            if (!window || cancelClicked)
                return;
            shownValues << window->value();
            if (shownValues.size() == 1)
                clickThroughItsWindow(other.button);
            if (shownValues.size() == 10) {
                cancelClicked = true;
                clickThroughItsWindow(window->findChild<QPushButton *>(u"Cancel"_s));
            }
        });
        watch.start(20);
        bool stoppedOnRequest = false;

        const bool ran = RunWorkerTask(&owner, u"کار طولاني"_s, [&](TaskProgress &progress) {
            // The work stops after 20000 one-millisecond steps, on cancellation or once PatienceMs
            // has passed, whichever comes first.
            constexpr int Steps = 20000;
            QElapsedTimer clock;
            clock.start();
            for (int done = 0; done < Steps && !progress.isCancelled() && clock.elapsed() < PatienceMs;
                 ++done) {
                progress.report(done, Steps);
                QThread::msleep(1);
            }
            // Recording the flag lets the test tell a cancel apart from running out of time.
            stoppedOnRequest = progress.isCancelled();
        });

        // RunWorkerTask returns false when the work was cancelled.
        QVERIFY(!ran);
        QVERIFY(stoppedOnRequest);
        QCOMPARE(shownValues.size(), 10);
        // A later value greater than the first shows the window was redrawn while the work ran.
        QVERIFY2(shownValues.constLast() > shownValues.constFirst(),
                 qPrintable(QString::number(shownValues.constLast())));
        // The click sent to the other window while the progress window was up had no effect.
        QCOMPARE(other.clicks, 0);
        QVERIFY(!shownProgressWindow());
    }
};

KORVEL_TEST_MAIN(WorkerTaskTest)
#include "tst_WorkerTask.moc"

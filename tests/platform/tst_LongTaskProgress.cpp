#include "TestEnvironment.h"
#include "Typing.h"
#include "ui/LongTaskProgress.h"

#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>

using namespace Qt::StringLiterals;

class LongTaskProgressTest : public QObject
{
    Q_OBJECT

private slots:
    void progressAppearsOnlyForALongTask_data()
    {
        QTest::addColumn<int>("runsMs");
        QTest::addColumn<bool>("shown");
        QTest::newRow("quick") << 100 << false;
        QTest::newRow("long") << 900 << true;
    }

    void progressAppearsOnlyForALongTask()
    {
        QFETCH(int, runsMs);
        QFETCH(bool, shown);
        QWidget owner;
        owner.show();
        bool seenWhileRunning = false;
        {
            LongTaskProgress progress(&owner, u"کار طولاني"_s);
            QElapsedTimer clock;
            clock.start();
            while (clock.elapsed() < runsMs) {
                progress.step(clock.elapsed(), runsMs);
                auto *dialog = owner.findChild<QProgressDialog *>(u"Progress"_s);
                seenWhileRunning = seenWhileRunning || (dialog && dialog->isVisible());
            }
            QCOMPARE(progress.wasShown(), shown);
        }
        QCOMPARE(seenWhileRunning, shown);
        QVERIFY(!owner.findChild<QProgressDialog *>()); // gone when the task ends
    }

    // The task runs on the window's thread: a click on another window must not start anything
    // while it runs.
    void noOtherWindowTakesAClickWhileTheTaskRuns()
    {
        QWidget owner;
        owner.show();
        QWidget other;
        auto *button = new QPushButton(u"ديگر"_s, &other);
        int clicks = 0;
        connect(button, &QPushButton::clicked, this, [&clicks] { ++clicks; });
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other, PatienceMs));
        bool clicked = false;
        {
            LongTaskProgress progress(&owner, u"کار طولاني"_s);
            // Steps until the progress window shows and has taken the click, then a few more,
            // each of which lets the click through if anything would.
            QElapsedTimer clock;
            clock.start();
            for (int after = 0; after < 100 && clock.elapsed() < PatienceMs; after += clicked ? 1 : 0) {
                progress.step(after, 100);
                auto *dialog = owner.findChild<QProgressDialog *>(u"Progress"_s);
                if (!clicked && dialog && dialog->isVisible()) {
                    clickThroughItsWindow(button);
                    clicked = true;
                }
            }
        }
        QVERIFY(clicked);
        QCOMPARE(clicks, 0);
    }
};

KORVEL_TEST_MAIN(LongTaskProgressTest)
#include "tst_LongTaskProgress.moc"

#include "TestEnvironment.h"
#include "ui/LongTaskProgress.h"

#include <QElapsedTimer>
#include <QProgressDialog>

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
};

KORVEL_TEST_MAIN(LongTaskProgressTest)
#include "tst_LongTaskProgress.moc"

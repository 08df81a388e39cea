// korvel-test: threads
#include "TestEnvironment.h"
#include "ui/BehindProgress.h"
#include "ui/UnaskedWindows.h"

#include <QPointer>
#include <QScopeGuard>
#include <QSemaphore>
#include <optional>

using namespace Qt::StringLiterals;

// Windows nobody asked for just then wait while a task runs behind its progress window, and
// open in their order once it has ended.
class UnaskedWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void opensAtOnceWhenNoTaskRuns()
    {
        QObject context;
        bool opened = false;
        UnaskedWindows::open(&context, [&opened] { opened = true; });
        QVERIFY(opened);
    }

    void waitsUntilTheTaskHasEndedThenOpensInOrder()
    {
        QWidget owner;
        owner.show();
        // The work ends however the case ends, so that the program's end need not wait for it.
        auto release = std::make_shared<QSemaphore>();
        auto letGo = qScopeGuard([release] { release->release(); });
        std::optional<qsizetype> openedWhenDone;
        QStringList opened;
        RunBehindProgress(
            &owner, u"کار"_s, [release](TaskProgress &) { release->acquire(); },
            [&](bool) { openedWhenDone = opened.size(); });

        QObject context;
        auto *gone = new QObject;
        UnaskedWindows::open(&context, [&opened] { opened << u"first"_s; });
        UnaskedWindows::open(gone, [&opened] { opened << u"of a window that is gone"_s; });
        UnaskedWindows::open(&context, [&opened] { opened << u"second"_s; });
        QVERIFY(UnaskedWindows::areHeld());
        delete gone;
        QCoreApplication::processEvents();
        QVERIFY(opened.isEmpty());

        letGo.dismiss();
        release->release();
        QTRY_COMPARE_WITH_TIMEOUT(opened, (QStringList{u"first"_s, u"second"_s}), PatienceMs);
        // What ended the task came first.
        QCOMPARE(openedWhenDone, std::optional<qsizetype>(0));
        QVERIFY(!UnaskedWindows::areHeld());
    }
};

KORVEL_TEST_MAIN(UnaskedWindowsTest)
#include "tst_UnaskedWindows.moc"

// korvel-test: threads
#include "TestEnvironment.h"
#include "TestProgramFolder.h"
#include "UserTable.h"
#include "credentials/SignInRecord.h"
#include "credentials/VaultKey.h"
#include "signin/PlainPasswordSearch.h"
#include "signin/SignInCheck.h"
#include "signin/SignInSteps.h"
#include "threads/WorkerThreads.h"

#include <QScopeGuard>
#include <QSemaphore>
#include <optional>

using namespace Qt::StringLiterals;

// The slow steps of a sign-in, side by side on workers: the check of the password and the
// derivation of the key. A wrong password is told while the derivation still runs; a right one
// gets the key.
class SignInStepsTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        // Nothing of one case's work is left running into the next.
        QTRY_VERIFY_WITH_TIMEOUT(WorkerThreads::isIdle(), PatienceMs);
    }

    void theOutcomeWaitsForTheKeyOnlyWhenThePasswordMatches_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("matches");
        QTest::newRow("wrong password") << u"2"_s << false;
        QTest::newRow("right password") << InitialPassword() << true;
    }

    void theOutcomeWaitsForTheKeyOnlyWhenThePasswordMatches()
    {
        QFETCH(QString, password);
        QFETCH(bool, matches);
        TestProgramFolder folder;
        auto users = OpenUserTable();
        QWidget window;
        PlainPasswordSearch plainPasswords;
        plainPasswords.start(users->connection());

        // The derivation waits until the test lets it go on. The semaphores are the worker's
        // too, and the derivation ends however the case ends, so that nothing waits for it.
        auto derivationStarted = std::make_shared<QSemaphore>();
        auto goOn = std::make_shared<QSemaphore>();
        auto letGo = qScopeGuard([goOn] { goOn->release(); });
        auto *steps =
            new SignInSteps(&window, users->recordset(), users->connection(), &plainPasswords, u"admin"_s,
                            password, [derivationStarted, goOn](const RecordSet &row, const QString &typed) {
                                derivationStarted->release();
                                goOn->acquire();
                                return SignInVault::deriveKey(row, typed);
                            });
        std::optional<SignInSteps::Outcome> outcome;
        steps->start([&outcome](SignInSteps::Outcome told) { outcome = std::move(told); });
        QVERIFY(derivationStarted->tryAcquire(1, PatienceMs));

        if (!matches) {
            QTRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), PatienceMs);
            QVERIFY(!outcome->matched);
            return;
        }
        letGo.dismiss();
        goOn->release();
        QTRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), PatienceMs);
        QVERIFY(outcome->matched);
        QVERIFY(outcome->key);
        const auto right = VaultKey::derive(password, SignInRecord::vaultSalt(users->recordset()));
        QCOMPARE(outcome->key->open(right->seal(u"sealed"_s)), std::optional<QString>(u"sealed"_s));
    }
};

KORVEL_TEST_MAIN(SignInStepsTest)
#include "tst_SignInSteps.moc"

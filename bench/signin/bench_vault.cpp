// The website passwords sealed under the sign-in password, with 100,000 website accounts whose
// passwords are all sealed: sign-in to the main window showing the password column (only the
// shown cells are opened), a sign-in that seals the plain passwords another tool wrote, and a
// sign-in password change that seals all of them anew.
#include "BenchDatabase.h"
#include "BenchEnvironment.h"
#include "MainWindowSignIn.h"
#include "MessageBoxCloser.h"
#include "core/OnlineState.h"
#include "credentials/SignInRecord.h"
#include "credentials/SignedInVault.h"
#include "credentials/SitePasswords.h"
#include "credentials/VaultKey.h"
#include "db/Connection.h"
#include "db/DataControl.h"
#include "settings/SettingsStore.h"
#include "signin/Login.h"
#include "signin/Pass.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int Rows = 100000;
// The sign-in password while the benchmarks run: the shipped one, then what a change set.
QString signInPassword = u"1"_s;

// Seals every password of the benchmark's database under the shipped sign-in password.
bool sealAll(BenchDatabase &data)
{
    DataControl users(u"Table_User"_s);
    if (!users.refresh())
        return false;
    users.recordset().moveFirst();
    const auto key = VaultKey::derive(signInPassword, SignInRecord::vaultSalt(users.recordset()));
    return key && data.connection()->exec(u"BEGIN"_s) &&
           SitePasswords::sealPlainValues(data.connection(), *key) && data.connection()->exec(u"COMMIT"_s);
}

// A sign-in window with the password typed, as the user has it before the click.
std::unique_ptr<Login> typedSignIn(benchmark::State &state)
{
    auto login = std::make_unique<Login>();
    if (!login->Form_Load()) {
        state.SkipWithError("sign-in window did not load");
        return nullptr;
    }
    login->findChild<QLineEdit *>(u"Text1"_s)->setText(signInPassword);
    WaitUntilPlainPasswordsLookedFor(*login);
    return login;
}

void reportHolds(benchmark::State &state, const EventLoopProbe &probe)
{
    state.counters["longest_hold_ms"] = probe.longestHoldMs();
    state.counters["longest_hold_own_ms"] = probe.longestWorkMs();
}

// One timed sign-in of an iteration whose timing is paused: the sign-in window is shown, with
// its connection to the database, before the user types the password; the timing runs from the
// click to the main window painted with the key open. False when the benchmark is to end.
bool timedSignIn(benchmark::State &state)
{
    const std::unique_ptr<Login> login = typedSignIn(state);
    if (!login)
        return false;
    EventLoopProbe probe(1);
    state.ResumeTiming();
    if (!SignInToPaintedMainWindow(
            *login, state, [] { return SignedInVault::key() != nullptr; }, &probe))
        return false;
    reportHolds(state, probe);
    return true;
}

// From the sign-in button to the main window shown with its list painted, the password
// column among its columns: the password check, the key, the first screen's passwords opened.
void BM_SignInToMainWindowSealed(benchmark::State &state)
{
    ForceOnlineState(false);
    WriteSetting(u"kvsf"_s, u"SettingForm"_s, u"Pass"_s, u"1"_s);
    for (auto _ : state) {
        state.PauseTiming();
        if (!timedSignIn(state))
            return;
    }
}

// A sign-in into a database where another tool wrote 84,937 plain passwords beside the sealed
// ones: they are sealed behind the progress window before the main window shows.
void BM_SignInSealingPlainPasswords(benchmark::State &state, BenchDatabase *data)
{
    ForceOnlineState(false);
    WriteSetting(u"kvsf"_s, u"SettingForm"_s, u"Pass"_s, u"0"_s);
    MessageBoxCloser boxes;
    for (auto _ : state) {
        state.PauseTiming();
        if (!data->connection()->exec(
                u"UPDATE Table_Site SET Pass = 'p@ss' || ID WHERE ID <= %1"_s.arg(state.range(0)))) {
            state.SkipWithError("the plain passwords were not written");
            return;
        }
        if (!timedSignIn(state))
            return;
    }
    state.counters["boxes"] = boxes.closed();
}

// A sign-in password change through the password-change window: from the click on its button
// until the window has closed after its success message; the sign-in record and every sealed
// password, in one transaction, on a worker behind the progress window.
void BM_PasswordChangeReseal(benchmark::State &state)
{
    MessageBoxCloser boxes;
    for (auto _ : state) {
        state.PauseTiming();
        if (!SignedInVault::key()) {
            DataControl users(u"Table_User"_s);
            if (!users.refresh()) {
                state.SkipWithError("Table_User cannot be read");
                return;
            }
            users.recordset().moveFirst();
            SignedInVault::install(
                VaultKey::derive(signInPassword, SignInRecord::vaultSalt(users.recordset())));
        }
        const QString next = signInPassword == u"1"_s ? u"2"_s : u"1"_s;
        Pass window;
        window.show();
        window.findChild<QComboBox *>(u"Combo1"_s)->setCurrentIndex(1);
        for (const auto &[name, text] :
             {std::pair{u"Text1"_s, u"answer"_s}, std::pair{u"Text2"_s, next}, std::pair{u"Text3"_s, next}})
            window.findChild<QLineEdit *>(name)->setText(text);
        QCoreApplication::processEvents();
        EventLoopProbe probe(1);
        probe.start();
        state.ResumeTiming();
        window.Button_Change_Click();
        while (window.isVisible())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        probe.stop();
        state.PauseTiming();
        if (window.result() != QDialog::Accepted) {
            state.SkipWithError("the password was not changed");
            return;
        }
        signInPassword = next;
        reportHolds(state, probe);
        state.ResumeTiming();
    }
}

} // namespace

int main(int argc, char **argv)
{
    prepareBenchEnvironment();
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    BenchDatabase data(Rows);
    // The filling connection stays open, as in the other sign-in measurements: the list's
    // pages are in memory, so what is measured is the sign-in, not the first read of the file.
    if (!data.isValid() || !sealAll(data))
        return 1;
    benchmark::RegisterBenchmark("BM_SignInToMainWindowSealed/100000", BM_SignInToMainWindowSealed)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_SignInSealingPlainPasswords", BM_SignInSealingPlainPasswords, &data)
        ->Arg(84937)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PasswordChangeReseal/100000", BM_PasswordChangeReseal)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

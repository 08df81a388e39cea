// The website passwords sealed under the sign-in password, with 100,000 website accounts whose
// passwords are all sealed: sign-in to the main window showing the password column (only the
// shown cells are opened), and a sign-in password change that seals all of them anew.
#include "BenchDatabase.h"
#include "BenchEnvironment.h"
#include "MainWindowSignIn.h"
#include "core/OnlineState.h"
#include "credentials/PasswordChange.h"
#include "credentials/SignInRecord.h"
#include "credentials/SignedInVault.h"
#include "credentials/SitePasswords.h"
#include "credentials/VaultKey.h"
#include "db/Connection.h"
#include "db/DataControl.h"
#include "settings/SettingsStore.h"
#include "signin/Login.h"

#include <QApplication>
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

// From the sign-in button to the main window shown with its list painted, the password
// column among its columns: the password check, the key, the first screen's passwords opened.
void BM_SignInToMainWindowSealed(benchmark::State &state)
{
    ForceOnlineState(false);
    WriteSetting(u"kvsf"_s, u"SettingForm"_s, u"Pass"_s, u"1"_s);
    for (auto _ : state) {
        // The sign-in window is shown, with its connection to the database, before the user
        // types the password.
        state.PauseTiming();
        Login login;
        if (!login.Form_Load()) {
            state.SkipWithError("sign-in window did not load");
            return;
        }
        login.findChild<QLineEdit *>(u"Text1"_s)->setText(signInPassword);
        state.ResumeTiming();
        if (!SignInToPaintedMainWindow(login, state, [] { return SignedInVault::key() != nullptr; }))
            return;
    }
}

// A sign-in password change: the sign-in record and every sealed password, in one transaction.
void BM_PasswordChangeReseal(benchmark::State &state)
{
    qint64 steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        DataControl users(u"Table_User"_s);
        if (!users.refresh()) {
            state.SkipWithError("Table_User cannot be read");
            return;
        }
        users.recordset().moveFirst();
        if (!SignedInVault::key())
            SignedInVault::install(
                VaultKey::derive(signInPassword, SignInRecord::vaultSalt(users.recordset())));
        const QString next = signInPassword == u"1"_s ? u"2"_s : u"1"_s;
        state.ResumeTiming();
        QString error;
        auto key = PasswordChange::apply(
            users, next, u"question"_s, u"answer"_s, SignedInVault::key(),
            [&steps](qint64, qint64) { ++steps; }, &error);
        if (!key) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        SignedInVault::install(std::move(key));
        signInPassword = next;
    }
    state.counters["progress_steps"] = double(steps) / double(state.iterations());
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
    benchmark::RegisterBenchmark("BM_PasswordChangeReseal/100000", BM_PasswordChangeReseal)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Start of the program to the sign-in window ready, and sign-in to the main window shown,
// with a database of 100,000 website accounts.
#include "BenchProgramFolder.h"
#include "core/Login.h"
#include "db/Connection.h"

#include <QApplication>
#include <QLineEdit>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// Set by main to a folder that lives until main returns, so it stays valid while the benchmarks
// run.
BenchProgramFolder *folder = nullptr;

void StartToSignInReady(benchmark::State &state)
{
    // The timed part covers construction, Form_Load, show and one round of event processing.
    // Hiding and Connection::releaseUnused run while timing is paused.
    for (auto _ : state) {
        Login login;
        const bool ready = login.Form_Load();
        login.show();
        QApplication::processEvents();
        // Keeps the result of Form_Load from being optimized away.
        benchmark::DoNotOptimize(ready);
        state.PauseTiming();
        login.hide();
        Connection::releaseUnused();
        state.ResumeTiming();
    }
}
BENCHMARK(StartToSignInReady)->Unit(benchmark::kMillisecond);

void SignInToMainWindowShown(benchmark::State &state)
{
    for (auto _ : state) {
        // Building, loading and filling Text1 with "1" are left out of the timing.
        state.PauseTiming();
        Login login;
        login.Form_Load();
        login.show();
        login.findChild<QLineEdit *>(u"Text1"_s)->setText(u"1"_s);
        state.ResumeTiming();

        login.Button_Login_Click();
        QApplication::processEvents();

        state.PauseTiming();
        // The main window is deleted untimed. The Login itself is destroyed at the end of the
        // body, after ResumeTiming, so its destruction is timed.
        delete login.mainWindow();
        state.ResumeTiming();
    }
}
BENCHMARK(SignInToMainWindowShown)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    prepareBenchEnvironment();
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    // Prepares a program folder with 100,000 website accounts, and main exits with 1 if it is not
    // valid.
    BenchProgramFolder data(100000);
    if (!data.isValid())
        return 1;
    folder = &data;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Start of the program to the sign-in window ready, with a database of 100,000 website
// accounts. Sign-in to the main window is measured with the website list.
#include "BenchDatabase.h"
#include "BenchEnvironment.h"
#include "db/Connection.h"
#include "signin/Login.h"

#include <QApplication>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

void StartToSignInReady(benchmark::State &state)
{
    for (auto _ : state) {
        Login login;
        const bool ready = login.Form_Load();
        login.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(ready);
        state.PauseTiming();
        login.hide();
        Connection::releaseUnused();
        state.ResumeTiming();
    }
}
BENCHMARK(StartToSignInReady)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    prepareBenchEnvironment();
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    BenchDatabase data(100000);
    if (!data.isValid())
        return 1;
    data.close();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The spreadsheet export of the website list as the user runs it (the list's query, the
// workbook, the progress), side by side with the spreadsheet library alone writing the same
// strings in the same mode, and the memory the export takes above the resting process.
#include "BenchDatabase.h"
#include "BenchEnvironment.h"
#include "EventLoopProbe.h"
#include "ListOnlyHost.h"
#include "ListWaiting.h"
#include "ProcessMemory.h"
#include "sites/SiteColumns.h"
#include "sites/SiteListExport.h"
#include "sites/SiteListModel.h"
#include "ui/BehindProgress.h"
#include "ui/ProgressWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

using namespace Qt::StringLiterals;

namespace {

const QList<int> ExportedColumns = {
    SiteColumnIndex::Onvan, SiteColumnIndex::Address, SiteColumnIndex::Mozoo,  SiteColumnIndex::Email,
    SiteColumnIndex::Modir, SiteColumnIndex::Mobile,  SiteColumnIndex::Tozihat};

// The library alone: the same UTF-8 strings, already in memory, into a workbook of the same
// kind (constant memory, right to left, bold header).
double libraryAloneSeconds(const QString &path, const QList<QByteArray> &cells)
{
    QElapsedTimer clock;
    clock.start();
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook *workbook = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_format *bold = workbook_add_format(workbook);
    format_set_bold(bold);
    worksheet_right_to_left(sheet);
    for (int column = 0; column < ExportedColumns.size(); ++column)
        worksheet_write_string(sheet, 0, lxw_col_t(column), "caption", bold);
    const int columns = int(ExportedColumns.size());
    for (int i = 0; i < cells.size(); ++i) {
        if (!cells.at(i).isEmpty())
            worksheet_write_string(sheet, lxw_row_t(1 + i / columns), lxw_col_t(i % columns),
                                   cells.at(i).constData(), nullptr);
    }
    workbook_close(workbook);
    return clock.nsecsElapsed() / 1e9;
}

// One export as the command runs it; the peak resident memory above the resting process
// is sampled as the rows go out.
struct ExportRun
{
    double seconds = 0;
    double extraMiB = 0;
    double longestHoldMs = 0;     // of the window's thread, away from its event loop
    double longestWorkHoldMs = 0; // the thread's own work within it
    bool written = false;
};

ExportRun runExport(SiteListHost &host, const QString &path)
{
    ExportRun run;
    const double resting = residentMiB();
    double peak = resting;
    EventLoopProbe probe;
    probe.start();
    QElapsedTimer clock;
    clock.start();
    const ListedRows rows = host.wholeList(SiteListExport::columns());
    bool finished = false;
    // What the worker writes here is read once its end has been delivered.
    RunBehindProgress(
        nullptr, u"خروجي اکسل"_s,
        [&](TaskProgress &progress) {
            const auto outcome = SiteListExport::write(rows, path, [&](qint64 done, qint64 total) {
                progress.report(done, total);
                if (done % 2000 == 0)
                    peak = qMax(peak, residentMiB());
                return !progress.isCancelled();
            });
            run.written = outcome.written;
        },
        [&finished](bool) { finished = true; });
    while (!finished)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    run.seconds = clock.nsecsElapsed() / 1e9;
    run.extraMiB = qMax(peak, residentMiB()) - resting;
    probe.stop();
    run.longestHoldMs = probe.longestHoldMs();
    run.longestWorkHoldMs = probe.longestWorkMs();
    return run;
}

// Memory first, in a process that has not yet held the strings of the whole list.
void BM_ExportMemory(benchmark::State &state)
{
    BenchDatabase db(int(state.range(0)));
    QTemporaryDir output;
    SiteListModel model;
    model.setConnection(db.connection());
    if (!model.showAll()) {
        state.SkipWithError("the list cannot be read");
        return;
    }
    // The list has arrived, and the program has shown windows, before the user exports: the
    // list's arrival and what a process loads once for its first window are not the export's.
    WaitForSearch(model, 600000);
    {
        ProgressWindow once(nullptr, u"خروجي اکسل"_s, true);
        once.show();
        QCoreApplication::processEvents();
    }
    ListOnlyHost host(model);
    for (auto _ : state) {
        state.counters["resting_MiB"] = residentMiB();
        const ExportRun run = runExport(host, output.filePath(u"export.xlsx"_s));
        if (!run.written) {
            state.SkipWithError("export failed");
            return;
        }
        state.SetIterationTime(run.seconds);
        state.counters["export_extra_MiB"] = run.extraMiB;
        state.counters["longest_hold_ms"] = run.longestHoldMs;
        state.counters["longest_work_hold_ms"] = run.longestWorkHoldMs;
    }
}

// The export and the library alone, turn about; the fastest run of each is compared, since
// other work on a shared machine only ever adds time.
void BM_ExportAgainstLibraryAlone(benchmark::State &state)
{
    const int rows = int(state.range(0));
    BenchDatabase db(rows);
    if (!db.isValid()) {
        state.SkipWithError("no database");
        return;
    }
    QTemporaryDir output;
    SiteListModel model;
    model.setConnection(db.connection());
    if (!model.showAll()) {
        state.SkipWithError("the list cannot be read");
        return;
    }
    ListOnlyHost host(model);

    QList<QByteArray> cells; // the same strings, read beforehand for the library alone
    cells.reserve(rows * ExportedColumns.size());
    const bool read = model.readListed(ExportedColumns, [&cells](const QStringList &row) {
        for (const QString &cell : row)
            cells << cell.toUtf8();
        return true;
    });
    if (!read) {
        state.SkipWithError("the list cannot be read");
        return;
    }

    double fastestExport = 1e9, fastestAlone = 1e9, ratioSum = 0;
    int runs = 0;
    for (auto _ : state) {
        const ExportRun run = runExport(host, output.filePath(u"export.xlsx"_s));
        if (!run.written) {
            state.SkipWithError("export failed");
            return;
        }
        state.SetIterationTime(run.seconds);
        const double alone = libraryAloneSeconds(output.filePath(u"alone.xlsx"_s), cells);
        fastestExport = qMin(fastestExport, run.seconds);
        fastestAlone = qMin(fastestAlone, alone);
        ratioSum += run.seconds / alone;
        ++runs;
    }
    state.counters["export_ms"] = fastestExport * 1000;
    state.counters["library_alone_ms"] = fastestAlone * 1000;
    state.counters["ratio"] = fastestExport / fastestAlone;
    state.counters["mean_ratio"] = ratioSum / runs;
}

// Reading the list's seven columns as UTF-8, without writing: the export's own share.
void BM_ListReadAlone(benchmark::State &state)
{
    BenchDatabase db(int(state.range(0)));
    SiteListModel model;
    model.setConnection(db.connection());
    if (!model.showAll()) {
        state.SkipWithError("the list cannot be read");
        return;
    }
    for (auto _ : state) {
        qint64 bytes = 0;
        const bool read = model.readListed(ExportedColumns, [&bytes](const QStringList &row) {
            for (const QString &cell : row)
                bytes += cell.toUtf8().size();
            return true;
        });
        if (!read) {
            state.SkipWithError("the list cannot be read");
            return;
        }
        benchmark::DoNotOptimize(bytes);
    }
}

} // namespace

BENCHMARK(BM_ExportMemory)->Arg(100000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportAgainstLibraryAlone)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListReadAlone)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    prepareBenchEnvironment();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

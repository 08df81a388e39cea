// What the user feels with a large website list: a keystroke in the search box until its
// echo and until the first screen of rows is painted, the window's search beside the same
// search run as bare SQL, a header sort, sign-in to the shown main window, and the memory of
// the program with the whole list scrolled through. The lists of 1,000,000 rows are measured
// only when KORVEL_BENCH_MILLION is set (making that database takes minutes).
#include "BenchDatabase.h"
#include "BenchEnvironment.h"
#include "EventLoopProbe.h"
#include "ListWaiting.h"
#include "MainWindowSignIn.h"
#include "ProcessMemory.h"
#include "core/OnlineState.h"
#include "db/Connection.h"
#include "db/Statement.h"
#include "signin/Login.h"
#include "sites/Main_Page.h"
#include "sites/SiteColumns.h"
#include "sites/SiteListModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <map>

using namespace Qt::StringLiterals;

namespace {

// One database per size, made once for all benchmarks of that size.
BenchDatabase &database(int rows)
{
    static std::map<int, std::unique_ptr<BenchDatabase>> made;
    auto &slot = made[rows];
    if (!slot)
        slot = std::make_unique<BenchDatabase>(rows);
    qputenv("KORVEL_PROGRAM_FOLDER", QFile::encodeName(slot->folder()));
    return *slot;
}

// The searches of someone typing "ali shop" letter by letter, a Persian word, its Arabic
// spelling, a phone number in Persian digits, a wildcard and a typo that matches nothing.
const QStringList Keystrokes = {u"a"_s,      u"al"_s,      u"ali"_s,      u"ali "_s, u"ali s"_s,
                                u"ali sh"_s, u"ali sho"_s, u"ali shop"_s, u"فروش"_s, u"كتاب"_s,
                                u"۰۹۱۲۵"_s,  u"sh_p4"_s,   u"xyzq"_s};

constexpr int FirstScreenRows = 30;

double milliseconds(qint64 nanoseconds)
{
    return double(nanoseconds) / 1e6;
}

double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(fraction * double(values.size())))];
}

void readFirstScreen(const LazyListModel &model)
{
    for (int row = 0; row < qMin(FirstScreenRows, model.rowCount()); ++row)
        benchmark::DoNotOptimize(model.textAt(row, SiteColumnIndex::Onvan));
}

// The same search as bare SQL: every matching ID, newest first (as the window holds them),
// and the cells of the first screen.
void bareSearch(const std::shared_ptr<Connection> &connection, const QString &text)
{
    Statement query(
        connection,
        u"SELECT ID FROM Table_Site WHERE Onvan LIKE ?1 OR Address LIKE ?1 OR Mozoo LIKE ?1 OR "
        u"Email LIKE ?1 OR Modir LIKE ?1 OR Mobile LIKE ?1 OR Tozihat LIKE ?1 ORDER BY ID DESC"_s);
    const bool bound = query.bind(1, QString(u'%' + text + u'%'));
    QVariantList firstScreen;
    while (bound && query.step() == Statement::Step::Row) {
        if (firstScreen.size() < FirstScreenRows)
            firstScreen << query.int64(0);
    }
    for (const QVariant &id : std::as_const(firstScreen)) {
        Statement cells(connection, u"SELECT * FROM Table_Site WHERE ID = ?"_s);
        if (cells.bind(1, id) && cells.step() == Statement::Step::Row)
            benchmark::DoNotOptimize(cells.text(1));
    }
}

// The list's search against the bare query, keystroke by keystroke: both give the same rows
// and read the same first screen of cells. Counters: median milliseconds of each and how
// many times faster the list is.
void BM_SearchAgainstBareSql(benchmark::State &state, const QStringList &keystrokes)
{
    BenchDatabase &db = database(int(state.range(0)));
    SiteListModel model;
    model.setConnection(db.connection());
    if (!model.showAll()) {
        state.SkipWithError("the list cannot be read");
        return;
    }
    WaitForSearch(model, 600000);
    std::vector<double> list;
    std::vector<double> bare;
    int i = 0;
    for (auto _ : state) {
        const QString text = keystrokes.at(i++ % keystrokes.size());
        QElapsedTimer clock;
        clock.start();
        if (!model.showMatching(text)) {
            state.SkipWithError("the search failed");
            return;
        }
        WaitForSearch(model, 600000);
        readFirstScreen(model);
        list.push_back(milliseconds(clock.nsecsElapsed()));
        state.PauseTiming();
        clock.restart();
        bareSearch(db.connection(), text);
        bare.push_back(milliseconds(clock.nsecsElapsed()));
        state.ResumeTiming();
    }
    state.counters["list_median_ms"] = percentile(list, 0.5);
    state.counters["bare_median_ms"] = percentile(bare, 0.5);
    state.counters["bare_over_list"] = percentile(bare, 0.5) / std::max(percentile(list, 0.5), 1e-6);
}

std::unique_ptr<Main_Page> openMainWindow()
{
    ForceOnlineState(false);
    auto window = std::make_unique<Main_Page>();
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    QCoreApplication::processEvents();
    WaitForSearch(*window->siteListModel(), 600000);
    return window;
}

void pressKey(QWidget *target, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

// Keystrokes in the main window's search box, from the key event to the box painted with
// the new letter (echo) and to the list painted with the new rows (result). Counters in
// milliseconds: the median and 95th percentile of both.
void BM_WindowKeystroke(benchmark::State &state)
{
    database(int(state.range(0)));
    auto window = openMainWindow();
    std::vector<double> echo;
    std::vector<double> result;
    int i = 0;
    for (auto _ : state) {
        const QString text = Keystrokes.at(i++ % Keystrokes.size());
        {
            const QSignalBlocker quiet(window->Text1);
            window->Text1->setText(text.chopped(1));
        }
        QElapsedTimer clock;
        clock.start();
        pressKey(window->Text1, text.right(1));
        window->Text1->repaint();
        echo.push_back(milliseconds(clock.nsecsElapsed()));
        WaitForSearch(*window->siteListModel(), 600000);
        window->VSG->viewport()->repaint();
        result.push_back(milliseconds(clock.nsecsElapsed()));
    }
    state.counters["echo_median_ms"] = percentile(echo, 0.5);
    state.counters["echo_p95_ms"] = percentile(echo, 0.95);
    state.counters["result_median_ms"] = percentile(result, 0.5);
    state.counters["result_p95_ms"] = percentile(result, 0.95);
}

// A click on the title header until the first screen of the sorted list is painted.
void BM_HeaderSort(benchmark::State &state)
{
    database(int(state.range(0)));
    auto window = openMainWindow();
    for (auto _ : state) {
        window->VSG->sortByColumn(SiteColumnIndex::Onvan, Qt::AscendingOrder);
        WaitForSearch(*window->siteListModel(), 600000);
        window->VSG->viewport()->repaint();
        state.PauseTiming();
        window->VSG->sortByColumn(SiteColumnIndex::ID, Qt::DescendingOrder);
        WaitForSearch(*window->siteListModel(), 600000);
        state.ResumeTiming();
    }
}

// From the sign-in button to the main window shown with its list painted, as on every day: the
// first sign-in, which seals the website passwords of the new database, comes before. The
// sign-in window is open, and has looked for plain website passwords, before the user types.
// Counters: the longest hold of the window's thread, and the thread's own work within it.
void BM_SignInToMainWindow(benchmark::State &state)
{
    database(int(state.range(0)));
    ForceOnlineState(false);
    if (!SignInOnce(u"1"_s)) {
        state.SkipWithError("the first sign-in failed");
        return;
    }
    double longestHoldMs = 0;
    double longestWorkMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Login login;
        if (!login.Form_Load()) {
            state.SkipWithError("sign-in window did not load");
            return;
        }
        login.findChild<QLineEdit *>(u"Text1"_s)->setText(u"1"_s);
        WaitUntilPlainPasswordsLookedFor(login);
        EventLoopProbe probe(1);
        state.ResumeTiming();
        if (!SignInToPaintedMainWindow(login, state, {}, &probe))
            return;
        longestHoldMs = std::max(longestHoldMs, probe.longestHoldMs());
        longestWorkMs = std::max(longestWorkMs, probe.longestWorkMs());
    }
    state.counters["longest_hold_ms"] = longestHoldMs;
    state.counters["longest_hold_own_ms"] = longestWorkMs;
}

// Memory with the main window shown and the whole list scrolled through once.
void BM_MemoryWholeListShown(benchmark::State &state)
{
    database(int(state.range(0)));
    for (auto _ : state) {
        auto window = openMainWindow();
        QScrollBar *bar = window->VSG->verticalScrollBar();
        for (int value = 0; value <= bar->maximum(); value += qMax(1, bar->pageStep())) {
            bar->setValue(value);
            window->VSG->viewport()->repaint();
        }
        state.counters["rows"] = window->siteListModel()->rowCount();
        state.counters["rss_MiB"] = residentMiB();
    }
}

void registerSizes(benchmark::internal::Benchmark *bench, std::initializer_list<int> sizes)
{
    for (int rows : sizes)
        bench->Arg(rows);
    if (qEnvironmentVariableIsSet("KORVEL_BENCH_MILLION"))
        bench->Arg(1000000);
}

} // namespace

int main(int argc, char **argv)
{
    prepareBenchEnvironment();
    QApplication app(argc, argv);
    // Each keystroke twice; the bare query is slow, so the rounds are counted, not timed.
    registerSizes(
        benchmark::RegisterBenchmark("BM_SearchAgainstBareSql/mixed", BM_SearchAgainstBareSql, Keystrokes)
            ->Iterations(2 * Keystrokes.size())
            ->Unit(benchmark::kMillisecond),
        {10000, 100000});
    registerSizes(benchmark::RegisterBenchmark("BM_SearchAgainstBareSql/no_match", BM_SearchAgainstBareSql,
                                               QStringList{u"xyzq"_s})
                      ->Iterations(20)
                      ->Unit(benchmark::kMillisecond),
                  {100000});
    registerSizes(benchmark::RegisterBenchmark("BM_WindowKeystroke", BM_WindowKeystroke)
                      ->Iterations(65)
                      ->Unit(benchmark::kMillisecond),
                  {100000});
    registerSizes(benchmark::RegisterBenchmark("BM_HeaderSort", BM_HeaderSort)->Unit(benchmark::kMillisecond),
                  {100000});
    registerSizes(benchmark::RegisterBenchmark("BM_SignInToMainWindow", BM_SignInToMainWindow)
                      ->Unit(benchmark::kMillisecond),
                  {10000, 100000});
    registerSizes(benchmark::RegisterBenchmark("BM_MemoryWholeListShown", BM_MemoryWholeListShown)
                      ->Iterations(1)
                      ->Unit(benchmark::kMillisecond),
                  {100000});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

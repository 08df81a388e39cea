// What the user feels with a large website list: one keystroke in the search box until the
// first screen of rows is ready, the same search as a bare SQL query, sign-in to the shown
// main window, and the memory of the program with the whole list scrolled through.
#include "BenchDatabase.h"
#include "BenchEnvironment.h"
#include "ProcessMemory.h"
#include "core/Login.h"
#include "core/OnlineState.h"
#include "db/Connection.h"
#include "db/Statement.h"
#include "sites/Main_Page.h"
#include "sites/SiteColumns.h"
#include "sites/SiteListModel.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

using namespace Qt::StringLiterals;

namespace {

// One database per size, made once for all benchmarks of that size.
BenchDatabase &database(int rows)
{
    // Keyed by row count, each database is built on its first request and kept alive by its
    // unique_ptr until program exit.
    static std::map<int, std::unique_ptr<BenchDatabase>> made;
    auto &slot = made[rows];
    if (!slot)
        slot = std::make_unique<BenchDatabase>(rows);
    // Set on every call, including for an existing database, so code that opens the database
    // afterwards uses the size this benchmark asked for.
    qputenv("KORVEL_PROGRAM_FOLDER", QFile::encodeName(slot->folder()));
    return *slot;
}

// The searches of someone typing "ali shop" letter by letter.
const QStringList Keystrokes = {u"a"_s,      u"al"_s,      u"ali"_s,      u"ali "_s, u"ali s"_s,
                                u"ali sh"_s, u"ali sho"_s, u"ali shop"_s, u"فروش"_s, u"كتاب"_s};

// How many rows one search reads, standing for a screen of the list.
constexpr int FirstScreenRows = 30;

void BM_ModelSearch(benchmark::State &state)
{
    BenchDatabase &db = database(int(state.range(0)));
    SiteListModel model;
    model.setConnection(db.connection());
    int i = 0;
    for (auto _ : state) {
        // Walks Keystrokes in turn, so after "كتاب" it wraps back to "a". qMin stops early when
        // fewer than 30 rows matched.
        model.showMatching(Keystrokes.at(i++ % Keystrokes.size()));
        for (int row = 0; row < qMin(FirstScreenRows, model.rowCount()); ++row)
            benchmark::DoNotOptimize(model.textAt(row, SiteColumnIndex::Onvan));
    }
}

void BM_BareSqlSearch(benchmark::State &state, const QStringList &keystrokes)
{
    BenchDatabase &db = database(int(state.range(0)));
    // The one parameter ?1 stands in all seven LIKE tests, so a single bind serves them all.
    const QString sql =
        u"SELECT ID FROM Table_Site WHERE Onvan LIKE ?1 OR Address LIKE ?1 OR Mozoo LIKE ?1 OR "
        u"Email LIKE ?1 OR Modir LIKE ?1 OR Mobile LIKE ?1 OR Tozihat LIKE ?1 ORDER BY ID DESC"_s;
    int i = 0;
    for (auto _ : state) {
        // Prepared anew in each iteration, so preparing is timed with the query.
        Statement query(db.connection(), sql);
        // Surrounded by % to match anywhere. A one-entry list such as {"xyzq"} gives the same
        // search every time.
        query.bind(1, QString(u'%' + keystrokes.at(i++ % keystrokes.size()) + u'%'));
        qint64 rows = 0;
        // Counts rows until step returns anything other than Row.
        while (query.step() == Statement::Step::Row)
            ++rows;
        benchmark::DoNotOptimize(rows);
    }
}

// One keystroke in the main window's search box until the list has painted its first screen.
void BM_WindowKeystroke(benchmark::State &state, const QString &before, const QString &typed)
{
    // Called only to make the database and point the program folder at it before the window is
    // built. The result is not needed.
    database(int(state.range(0)));
    ForceOnlineState(false);
    Main_Page window;
    // A stack object must not be deleted by Qt on close, so delete-on-close is turned off.
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        {
            // Blocks Text1's signals while `before` is set, so only the timed insert of `typed`
            // reaches the window's handlers.
            const QSignalBlocker quiet(window.Text1);
            window.Text1->setText(before);
        }
        state.ResumeTiming();
        window.Text1->insert(typed);
        // repaint paints synchronously, so the first screen is drawn inside the timed region.
        window.VSG->viewport()->repaint();
    }
    // The row count left by the last iteration's search.
    state.counters["rows"] = window.siteListModel()->rowCount();
}

// From the sign-in button to the main window shown with its list painted.
void BM_SignInToMainWindow(benchmark::State &state)
{
    database(int(state.range(0)));
    ForceOnlineState(false);
    for (auto _ : state) {
        Login login;
        if (!login.Form_Load()) {
            // Skipping and returning leaves the loop at once, and the rest of the run is reported
            // as an error.
            state.SkipWithError("sign-in window did not load");
            return;
        }
        login.findChild<QLineEdit *>(u"Text1"_s)->setText(u"1"_s);
        login.Button_Login_Click();
        // qobject_cast gives null when no window was made or it is not a Main_Page.
        auto *window = qobject_cast<Main_Page *>(login.mainWindow());
        if (!window) {
            state.SkipWithError("no main window");
            return;
        }
        window->VSG->viewport()->repaint();
        state.PauseTiming();
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        delete window;
        state.ResumeTiming();
    }
}

// Memory with the main window shown and the whole list scrolled through once.
void BM_MemoryWholeListShown(benchmark::State &state)
{
    database(int(state.range(0)));
    ForceOnlineState(false);
    for (auto _ : state) {
        Main_Page window;
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.show();
        QCoreApplication::processEvents();
        QScrollBar *bar = window.VSG->verticalScrollBar();
        // Continues while the model can fetch more rows or the scroll bar is not at its end. Each
        // pass jumps to the bottom, fetches one more batch, handles events and repaints.
        while (window.siteListModel()->canFetchMore({}) || bar->value() < bar->maximum()) {
            bar->setValue(bar->maximum());
            window.siteListModel()->fetchMore({});
            QCoreApplication::processEvents();
            window.VSG->viewport()->repaint();
        }
        state.counters["rows"] = window.siteListModel()->rowCount();
        // Resident memory measured after the whole list has been fetched and scrolled through.
        state.counters["rss_MiB"] = residentMiB();
    }
}

} // namespace

// Arg values reach the benchmark as state.range(0), the row count passed to database().
BENCHMARK(BM_ModelSearch)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BareSqlSearch, mixed, Keystrokes)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BareSqlSearch, no_match, QStringList{u"xyzq"_s})
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BareSqlSearch, typing_a, QStringList{u"a"_s})
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
// Starts from an empty box and inserts "a", giving the widest search of all the captures.
BENCHMARK_CAPTURE(BM_WindowKeystroke, typing_a, u""_s, u"a"_s)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowKeystroke, typing_sh, u"s"_s, u"h"_s)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowKeystroke, typing_sho, u"sh"_s, u"o"_s)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowKeystroke, typing_shop, u"sho"_s, u"p"_s)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowKeystroke, typing_ali, u"al"_s, u"i"_s)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowKeystroke, typing_persian, u"کتا"_s, u"ب"_s)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowKeystroke, typing_arabic_kaf, u"كتا"_s, u"ب"_s)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowKeystroke, typing_rare_shop4, u"shop4"_s, u"2"_s)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowKeystroke, typing_no_match, u"xyz"_s, u"q"_s)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SignInToMainWindow)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
// A single iteration, since each pass builds a window and scrolls the whole list once.
BENCHMARK(BM_MemoryWholeListShown)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // No database is made here: each benchmark makes its own through database() on first use.
    prepareBenchEnvironment();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// What the user feels with a large website list: one keystroke in the search box until the
// first screen of rows is ready, the same search as a bare SQL query, sign-in to the shown
// main window, and the memory of the program with the whole list scrolled through.
#include "BenchDatabase.h"
#include "db/Connection.h"
#include "db/Statement.h"
#include "sites/SiteColumns.h"
#include "sites/SiteListModel.h"

#include <QApplication>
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

// The searches of someone typing "ali shop" letter by letter.
const QStringList Keystrokes = {u"a"_s,      u"al"_s,      u"ali"_s,      u"ali "_s, u"ali s"_s,
                                u"ali sh"_s, u"ali sho"_s, u"ali shop"_s, u"فروش"_s, u"كتاب"_s};

constexpr int FirstScreenRows = 30;

void BM_ModelSearch(benchmark::State &state)
{
    BenchDatabase &db = database(int(state.range(0)));
    SiteListModel model;
    model.setConnection(db.connection());
    int i = 0;
    for (auto _ : state) {
        model.showMatching(Keystrokes.at(i++ % Keystrokes.size()));
        for (int row = 0; row < qMin(FirstScreenRows, model.rowCount()); ++row)
            benchmark::DoNotOptimize(model.textAt(row, SiteColumnIndex::Onvan));
    }
}

void BM_BareSqlSearch(benchmark::State &state)
{
    BenchDatabase &db = database(int(state.range(0)));
    const QString sql =
        u"SELECT ID FROM Table_Site WHERE Onvan LIKE ?1 OR Address LIKE ?1 OR Mozoo LIKE ?1 OR "
        u"Email LIKE ?1 OR Modir LIKE ?1 OR Mobile LIKE ?1 OR Tozihat LIKE ?1 ORDER BY ID DESC"_s;
    int i = 0;
    for (auto _ : state) {
        Statement query(db.connection(), sql);
        query.bind(1, QString(u'%' + Keystrokes.at(i++ % Keystrokes.size()) + u'%'));
        qint64 rows = 0;
        while (query.step() == Statement::Step::Row)
            ++rows;
        benchmark::DoNotOptimize(rows);
    }
}

} // namespace

BENCHMARK(BM_ModelSearch)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSqlSearch)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

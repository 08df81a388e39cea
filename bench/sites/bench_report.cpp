// Printing long lists as the user does it, for 40,000 websites and for 20,000 contacts: from
// the print command until the preview shows its first page, then the report saved as PDF
// through the preview. For each: the time, the longest the window's thread was held from its
// event loop, and the peak memory above the resting process.
#include "BenchDatabase.h"
#include "BenchEnvironment.h"
#include "EventLoopProbe.h"
#include "ListOnlyHost.h"
#include "ListWaiting.h"
#include "ProcessMemory.h"
#include "contacts/ContactListModel.h"
#include "contacts/ContactListReport.h"
#include "report/ReportDocument.h"
#include "report/ReportLayout.h"
#include "report/ReportOutput.h"
#include "report/ReportPageImages.h"
#include "report/ReportPageView.h"
#include "report/ReportPreview.h"
#include "sites/SiteListModel.h"
#include "sites/SiteReportDesigns.h"
#include "sites/SiteReports.h"
#include "ui/Fonts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr int TimeLimitMs = 600000;

// Runs the event loop until `done` says so or the time limit passed; false when it passed.
bool runUntil(const std::function<bool()> &done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > TimeLimitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Notes when the view has painted its first page's top band (not a blank page).
class FirstPageShown : public QObject
{
public:
    explicit FirstPageShown(ReportPageView &view) : m_view(view)
    {
        connect(&view.images(), &ReportPageImages::bandReady, this,
                [this](int page, int band) { m_arrived = m_arrived || (page == 0 && band == 0); });
        view.viewport()->installEventFilter(this);
    }
    bool shown() const { return m_shown; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_view.viewport() && event->type() == QEvent::Paint && m_arrived)
            m_shown = true;
        return false;
    }

private:
    ReportPageView &m_view;
    bool m_arrived = false;
    bool m_shown = false;
};

// `model` over the database, showing every row as the window does; false, with the benchmark
// told, when the database could not be made or the list cannot be read.
bool showWholeList(benchmark::State &state, const BenchDatabase &db, LazyListModel &model)
{
    if (!db.isValid()) {
        state.SkipWithError("no database");
        return false;
    }
    model.setConnection(db.connection());
    if (!model.showAll()) {
        state.SkipWithError("the list cannot be read");
        return false;
    }
    WaitForSearch(model, TimeLimitMs);
    return true;
}

void BM_PrintSiteList(benchmark::State &state)
{
    const BenchDatabase db(int(state.range(0)));
    SiteListModel model;
    if (!showWholeList(state, db, model))
        return;
    ListOnlyHost host(model);
    measurePrinting(state, PrintSiteListDesign(), [&host] { return SiteListReportSource(host); });
}

void BM_PrintContactList(benchmark::State &state)
{
    const BenchDatabase db(0, int(state.range(0)));
    ContactListModel model;
    if (!showWholeList(state, db, model))
        return;
    measurePrinting(state, PrintContactListDesign(), [&model] { return ContactListReportSource(model); });
}

} // namespace

BENCHMARK(BM_PrintSiteList)->Arg(40000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintContactList)->Arg(20000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // The preview is shown on a real display where the session has one (Xvfb), as the user sees it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    prepareBenchEnvironment();
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    InstallFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

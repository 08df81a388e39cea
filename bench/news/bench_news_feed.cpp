// The feed window from the click on a large feed to its page shown in the window, fetched
// through the window's own fetch from a local web server, and the longest time the window's
// event loop is held meanwhile: a 10 MB feed of empty items and a 9.5 MB feed of 72,000 items
// as a busy news site writes them.
#include "BenchDatabase.h"
#include "BenchEnvironment.h"
#include "EventLoopProbe.h"
#include "LocalHttpServer.h"
#include "ProcessMemory.h"
#include "db/Connection.h"
#include "db/Statement.h"
#include "news/FeedFetcher.h"
#include "news/FeedPageBuilder.h"
#include "news/News.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QWebEngineView>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int ShowDeadlineMs = 300000;
constexpr int SettleMs = 500;

const QByteArray FeedHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\"><channel>"
                            "<title>خبرگزاري نمونه</title><link>https://news.example/</link>"
                            "<description>آخرين خبرهاي ايران و جهان</description>";
const QByteArray FeedTail = "</channel></rss>";

// As many empty items as 10 MB hold.
QByteArray emptyItemsFeed()
{
    const QByteArray item = "<item/>";
    const qsizetype count = (10 * 1000 * 1000 - FeedHead.size() - FeedTail.size()) / item.size();
    return FeedHead + item.repeated(count) + FeedTail;
}

// 72,000 items of a busy news site, 9.5 MB together: a Persian title, a link, and a short
// Persian description.
QByteArray newsSiteFeed()
{
    const QList<QByteArray> words = {"خبر", "ورزش", "اقتصاد", "تهران", "جهان", "فرهنگ", "دانش", "بازار"};
    constexpr int Items = 72000;
    constexpr qsizetype Size = 9'500'000;
    QByteArray feed = FeedHead;
    feed.reserve(Size + 1000);
    for (int i = 0; i < Items; ++i) {
        const QByteArray number = QByteArray::number(i);
        QByteArray item = "<item><title>" + words.at(i % 8) + ' ' + words.at((i / 8) % 8) + ' ' + number +
                          "</title><link>https://news.example/n/" + number + "</link><description>";
        // Each item fills its share of what is left.
        const qsizetype share = (Size - FeedTail.size() - feed.size()) / (Items - i);
        for (int word = i; item.size() + 21 + words.at(word % 8).size() < share; ++word)
            item += words.at(word % 8) + ' ';
        feed += item + "</description></item>";
    }
    return feed + FeedTail;
}

// The open feed window, with its start page shown; its one feed is the local server's.
class FeedWindow
{
public:
    FeedWindow() : m_window(std::make_unique<News>(nullptr, [] { return u"True"_s; }))
    {
        m_view = m_window->findChild<QWebEngineView *>(u"wb"_s);
        m_fetcher = m_window->findChild<FeedFetcher *>();
        m_page = m_window->findChild<FeedPageBuilder *>();
        m_window->show();
        m_ready = m_view && m_fetcher && m_page && waitForLoad(nullptr);
    }
    ~FeedWindow()
    {
        m_window.reset();
        // The web view lets go of its page through deferred deletes: they run here, not in the
        // measurement that follows.
        settle();
    }
    bool isReady() const { return m_ready; }

    // Lets the event loop finish what is pending (painting the last page, deferred deletes).
    static void settle()
    {
        QEventLoop loop;
        QTimer::singleShot(SettleMs, &loop, &QEventLoop::quit);
        loop.exec();
    }

    // Clicks the feed, as the user does, and runs the event loop until the page shows what the
    // server sent: the loading page comes and goes first. False when it was not shown in time.
    bool show(EventLoopProbe &probe)
    {
        bool feedWritten = false;
        bool fetched = false;
        const auto arrived =
            QObject::connect(m_fetcher, &FeedFetcher::fetched, m_fetcher, [&] { fetched = true; });
        const auto written = QObject::connect(m_page, &FeedPageBuilder::written, m_page,
                                              [&] { feedWritten = feedWritten || fetched; });
        const bool shown = waitForLoad(
            [&] {
                probe.start();
                m_window->Command1_Click();
            },
            [&] { return feedWritten; });
        QObject::disconnect(arrived);
        QObject::disconnect(written);
        return shown;
    }

private:
    // Runs `begin`, then the event loop until a page has loaded once `awaited` holds.
    bool waitForLoad(const std::function<void()> &begin, const std::function<bool()> &awaited = {})
    {
        QEventLoop loop;
        bool loaded = false;
        const auto connection = QObject::connect(m_view, &QWebEngineView::loadFinished, &loop, [&](bool ok) {
            if (awaited && !awaited())
                return;
            loaded = ok;
            loop.quit();
        });
        QTimer::singleShot(ShowDeadlineMs, &loop, &QEventLoop::quit);
        if (begin)
            QTimer::singleShot(0, &loop, begin);
        loop.exec();
        QObject::disconnect(connection);
        return loaded;
    }

    std::unique_ptr<News> m_window;
    QWebEngineView *m_view = nullptr;
    FeedFetcher *m_fetcher = nullptr;
    FeedPageBuilder *m_page = nullptr;
    bool m_ready = false;
};

// The local server, and the address of the window's one feed, which it serves.
LocalHttpServer *feedServer = nullptr;
const QString FeedPath = u"/feed"_s;

void showFeed(benchmark::State &state, const QByteArray &feed)
{
    feedServer->serve(FeedPath, feed);
    FeedWindow window;
    if (!window.isReady()) {
        state.SkipWithError("the feed window did not open");
        return;
    }
    double longestHold = 0;
    double longestWork = 0;
    double peakMiB = 0;
    const double restingMiB = residentMiB();
    for (auto _ : state) {
        FeedWindow::settle();
        EventLoopProbe probe;
        QElapsedTimer clock;
        clock.start();
        if (!window.show(probe)) {
            state.SkipWithError("the feed page was not shown");
            return;
        }
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        probe.stop();
        longestHold = std::max(longestHold, probe.longestHoldMs());
        longestWork = std::max(longestWork, probe.longestWorkMs());
        peakMiB = std::max(peakMiB, probe.peakResidentMiB());
    }
    state.counters["feed_MB"] = feed.size() / 1e6;
    state.counters["longest_hold_ms"] = longestHold;
    // Of a hold, the part the window's thread spent working (the rest it waited for a processor).
    state.counters["longest_work_ms"] = longestWork;
    state.counters["extra_MiB"] = peakMiB - restingMiB;
}

void BM_FeedPage_EmptyItems10MB(benchmark::State &state)
{
    showFeed(state, emptyItemsFeed());
}
BENCHMARK(BM_FeedPage_EmptyItems10MB)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_FeedPage_NewsSite72000Items(benchmark::State &state)
{
    showFeed(state, newsSiteFeed());
}
BENCHMARK(BM_FeedPage_NewsSite72000Items)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // The web view needs a real display; the session's Xvfb gives one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    prepareBenchEnvironment();
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    BenchDatabase data(0);
    if (!data.isValid())
        return 1;
    LocalHttpServer server;
    feedServer = &server;
    {
        Statement feed(data.connection(),
                       u"INSERT INTO \"Table_News\" (\"Onvan\", \"Address\") VALUES (?, ?)"_s);
        if (!feed.bindAll({u"نمونه"_s, server.url(FeedPath)}) || !feed.run())
            return 1;
    }
    data.close();
    const QString shipped = QStringLiteral(KORVEL_SHIPPED_PROGRAM_FOLDER);
    for (const QString &name : {u"rss.xsl"_s, u"rss.css"_s}) {
        if (!QFile::copy(shipped + u'/' + name, data.folder() + u'/' + name))
            return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Connection::releaseUnused();
    return 0;
}

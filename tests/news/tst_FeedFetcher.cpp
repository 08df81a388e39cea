// korvel-test: threads
#include "Draining.h"
#include "FeedServing.h"
#include "LocalHttpServer.h"
#include "TestEnvironment.h"
#include "news/FeedFetcher.h"

#include <QSignalSpy>

using namespace Qt::StringLiterals;

// The feed fetch against a real local web server: answers, failures, limits and a fetch
// that a newer one replaces.
class tst_FeedFetcher : public QObject
{
    Q_OBJECT
private slots:
    // Each row names the path fetched from the first server. An empty reason means the fetch must
    // succeed with exactly `body`; otherwise `failed` must fire with a reason holding that text.
    void answers_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body"); // what arrives; empty when the fetch fails
        QTest::addColumn<QString>("reason");  // part of the failure's reason

        QTest::newRow("200") << u"/feed"_s << QByteArray("<rss/>") << QString();
        QTest::newRow("404") << u"/missing"_s << QByteArray() << u"server replied"_s;
        QTest::newRow("redirect to another port")
            << u"/moved"_s << QByteArray("<rss>elsewhere</rss>") << QString();
        // /loop1 passes /loop1 to /loop5 before /loop6 answers, which is five redirects. /loop0
        // adds a sixth. Together these rows require five redirects to be followed and six to be
        // refused.
        QTest::newRow("five redirects") << u"/loop1"_s << QByteArray("<rss/>") << QString();
        QTest::newRow("too many redirects") << u"/loop0"_s << QByteArray() << u"redirect"_s;
        // /huge is served with one byte more than FeedFetcher::DefaultSizeLimit.
        QTest::newRow("oversize") << u"/huge"_s << QByteArray() << u"مگابايت"_s;
    }
    void answers()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QString, reason);

        // A second server on its own port lets /moved lead to a different host and port than the
        // one first asked.
        LocalHttpServer server;
        LocalHttpServer other;
        QVERIFY(server.isListening() && other.isListening());
        server.serve(u"/feed"_s, "<rss/>", 200, "application/rss+xml");
        serveRedirect(server, u"/moved"_s, other.url(u"/feed"_s));
        other.serve(u"/feed"_s, "<rss>elsewhere</rss>");
        // Each /loopN redirects to /loopN+1 on the same server, for N from 0 to 5, and only /loop6
        // answers with a feed.
        for (int i = 0; i < 6; ++i)
            serveRedirect(server, u"/loop%1"_s.arg(i), server.url(u"/loop%1"_s.arg(i + 1)));
        server.serve(u"/loop6"_s, "<rss/>");
        server.serve(u"/huge"_s, QByteArray(FeedFetcher::DefaultSizeLimit + 1, 'x'));

        FeedFetcher fetcher;
        QSignalSpy fetched(&fetcher, &FeedFetcher::fetched);
        QSignalSpy failed(&fetcher, &FeedFetcher::failed);
        fetcher.fetch(QUrl(server.url(path)));
        // Exactly one of the two signals must fire, and once it has, the fetcher must no longer
        // count as fetching.
        QTRY_COMPARE_WITH_TIMEOUT(fetched.size() + failed.size(), 1, PatienceMs);
        QVERIFY(!fetcher.isFetching());
        if (reason.isEmpty()) {
            QCOMPARE(failed.size(), 0);
            // The first argument of `fetched` is the body, and the second is the answer's
            // Content-Type.
            QCOMPARE(fetched.constFirst().constFirst().toByteArray(), body);
            // The answer's own Content-Type comes with it, for its charset.
            if (path == u"/feed"_s)
                QCOMPARE(fetched.constFirst().at(1).toString(), u"application/rss+xml"_s);
        } else {
            QCOMPARE(fetched.size(), 0);
            // The first argument of `failed` is the reason text, matched without regard to letter
            // case.
            const QString told = failed.constFirst().constFirst().toString();
            QVERIFY2(told.contains(reason, Qt::CaseInsensitive), qPrintable(told));
        }
    }

    // The held answer is never released, so only the 300 ms limit can end the fetch.
    void slowHostRunsOutOfTime()
    {
        LocalHttpServer server;
        serveHeld(server, u"/slow"_s, "<rss/>");
        FeedFetcher fetcher;
        fetcher.setTimeLimit(300);
        QSignalSpy fetched(&fetcher, &FeedFetcher::fetched);
        QSignalSpy failed(&fetcher, &FeedFetcher::failed);
        fetcher.fetch(QUrl(server.url(u"/slow"_s)));
        QTRY_COMPARE(failed.size(), 1);
        QVERIFY(failed.constFirst().constFirst().toString().contains(u"زمان"_s));
        // The fetch that ran out of time has let go of the host (if it reached it at all): no
        // answer can come any more.
        QTRY_VERIFY(server.allAnswersEnded());
        // Events posted before the host let go are delivered, so a late `fetched` or a second
        // `failed` would show up in the counts below.
        DrainPostedEvents();
        QCOMPARE(fetched.size(), 0);
        QCOMPARE(failed.size(), 1);
    }

    // A 2000-byte body fails under a 1000-byte limit, while one of exactly 1000 bytes arrives
    // whole. A body the size of the limit is therefore still accepted.
    void limitCountsWhatArrives()
    {
        LocalHttpServer server;
        server.serve(u"/feed"_s, QByteArray(2000, 'x'));
        server.serve(u"/small"_s, QByteArray(1000, 'y'));
        FeedFetcher fetcher;
        fetcher.setSizeLimit(1000);
        QSignalSpy fetched(&fetcher, &FeedFetcher::fetched);
        QSignalSpy failed(&fetcher, &FeedFetcher::failed);
        fetcher.fetch(QUrl(server.url(u"/feed"_s)));
        QTRY_COMPARE(failed.size(), 1);
        fetcher.fetch(QUrl(server.url(u"/small"_s)));
        QTRY_COMPARE(fetched.size(), 1);
        QCOMPARE(fetched.constFirst().constFirst().toByteArray(), QByteArray(1000, 'y'));
    }

    // Waiting until the server has seen the first request makes sure the older fetch is really in
    // flight when the newer one replaces it.
    void newerFetchDropsTheOlder()
    {
        LocalHttpServer server;
        serveHeld(server, u"/slow"_s, "<rss>old</rss>");
        server.serve(u"/fast"_s, "<rss>new</rss>");
        FeedFetcher fetcher;
        QSignalSpy fetched(&fetcher, &FeedFetcher::fetched);
        QSignalSpy failed(&fetcher, &FeedFetcher::failed);
        fetcher.fetch(QUrl(server.url(u"/slow"_s)));
        QTRY_COMPARE(server.requests().size(), 1);
        fetcher.fetch(QUrl(server.url(u"/fast"_s)));
        QTRY_COMPARE(fetched.size(), 1);
        // The older fetch has let go of the host: its answer can come no more.
        QTRY_COMPARE(server.answersAbandoned(u"/slow"_s), 1);
        // Anything the dropped fetch might still post is delivered first, so the counts below
        // include it.
        DrainPostedEvents();
        QCOMPARE(fetched.size(), 1);
        QCOMPARE(failed.size(), 0);
        QCOMPARE(fetched.constFirst().constFirst().toByteArray(), QByteArray("<rss>new</rss>"));
    }
};

KORVEL_TEST_MAIN(tst_FeedFetcher)
#include "tst_FeedFetcher.moc"

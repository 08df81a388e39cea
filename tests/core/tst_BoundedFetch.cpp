// korvel-test: threads
#include "Draining.h"
#include "LocalHttpServer.h"
#include "TestEnvironment.h"
#include "core/BoundedFetch.h"

#include <QNetworkProxy>
#include <QSignalSpy>
#include <zlib.h>

using namespace Qt::StringLiterals;

namespace {

using End = BoundedFetch::Answer::End;

// `zeros` zero bytes in the gzip format, made a block at a time.
QByteArray gzippedZeros(qint64 zeros)
{
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    static const QByteArray block(1024 * 1024, '\0');
    QByteArray packed;
    char out[64 * 1024];
    for (qint64 left = zeros; left >= 0; left -= block.size()) {
        const bool last = left <= block.size();
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(block.constData()));
        stream.avail_in = uInt(last ? left : block.size());
        do {
            stream.next_out = reinterpret_cast<Bytef *>(out);
            stream.avail_out = sizeof out;
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            packed.append(out, qsizetype(sizeof out - stream.avail_out));
        } while (stream.avail_out == 0);
        if (last)
            break;
    }
    deflateEnd(&stream);
    return packed;
}

BoundedFetch::Answer fetchAndWait(BoundedFetch &fetch, const QString &url)
{
    QSignalSpy finished(&fetch, &BoundedFetch::finished);
    fetch.fetch(QUrl(url));
    if (!finished.wait(fetch.limits().deadlineMs + 10000))
        return {};
    return finished.constFirst().constFirst().value<BoundedFetch::Answer>();
}

BoundedFetch::Limits limits(qint64 maxBytes, int deadlineMs = 60000)
{
    BoundedFetch::Limits made;
    made.maxBytes = maxBytes;
    made.deadlineMs = deadlineMs;
    return made;
}

} // namespace

// The one bounded fetch of the update check and the feeds, against a local web server:
// where it ends and what it brings. The update check's and the feed's own tests cover the
// rest of their paths.
class tst_BoundedFetch : public QObject
{
    Q_OBJECT
private slots:
    // A small compressed answer without a length, on a connection that stays open, unfolds to
    // 256 MiB: the fetch asks for no compression and counts the bytes as they come, so it ends
    // at the cap, long before its deadline, having unfolded nothing.
    void aCompressedBombEndsAtTheCap()
    {
        LocalHttpServer server;
        const QByteArray packed = gzippedZeros(qint64(256) * 1024 * 1024);
        QVERIFY(packed.size() < 300 * 1024);
        server.serveScript(
            u"/flag"_s,
            {{LocalHttpServer::responseHead(200, {"Content-Type: text/plain", "Content-Encoding: gzip"}) +
              packed}},
            /*closeAtEnd=*/false);
        BoundedFetch fetch(limits(64 * 1024));
        const BoundedFetch::Answer answer = fetchAndWait(fetch, server.url(u"/flag"_s));
        QCOMPARE(int(answer.end), int(End::TooLarge));
        QVERIFY(server.requestHeads().constFirst().toLower().contains("\r\naccept-encoding: identity\r\n"));
        QVERIFY(!fetch.isFetching());
    }

    // A body much larger than what one turn reads arrives whole, byte for byte, and the cap
    // still ends it at one byte past, wherever that falls among the turns.
    void aLargeBodyIsReadWholeOverSeveralTurns_data()
    {
        QTest::addColumn<qint64>("maxBytes");
        QTest::addColumn<bool>("complete");
        const qint64 size = 3 * 1024 * 1024 + 7;
        QTest::newRow("cap at the body's size") << size << true;
        QTest::newRow("cap one byte short") << size - 1 << false;
        QTest::newRow("cap inside the second turn") << qint64(700 * 1024) << false;
    }
    void aLargeBodyIsReadWholeOverSeveralTurns()
    {
        QFETCH(qint64, maxBytes);
        QFETCH(bool, complete);
        QByteArray body(3 * 1024 * 1024 + 7, Qt::Uninitialized);
        for (qsizetype i = 0; i < body.size(); ++i)
            body[i] = char('a' + (i * 7 + i / 4096) % 26);
        LocalHttpServer server;
        server.serve(u"/large"_s, body, 200, "application/rss+xml");
        BoundedFetch fetch(limits(maxBytes));
        const BoundedFetch::Answer answer = fetchAndWait(fetch, server.url(u"/large"_s));
        QCOMPARE(int(answer.end), int(complete ? End::Complete : End::TooLarge));
        if (complete)
            QVERIFY(answer.body == body);
    }

    void theAnswerBringsItsStatusAndContentType()
    {
        LocalHttpServer server;
        server.serve(u"/feed"_s, "<rss/>", 200, "application/rss+xml; charset=windows-1256");
        server.serve(u"/gone"_s, "<html>gone</html>", 410, "text/html");
        BoundedFetch fetch(limits(1024));
        BoundedFetch::Answer answer = fetchAndWait(fetch, server.url(u"/feed"_s));
        QCOMPARE(int(answer.end), int(End::Complete));
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.body, QByteArray("<rss/>"));
        QCOMPARE(answer.contentType, QByteArray("application/rss+xml; charset=windows-1256"));

        answer = fetchAndWait(fetch, server.url(u"/gone"_s));
        QCOMPARE(int(answer.end), int(End::Complete));
        QCOMPARE(answer.status, 410);
        QVERIFY(answer.error != QNetworkReply::NoError);
        QCOMPARE(answer.body, QByteArray("<html>gone</html>"));
    }

    // Only the update check goes past the system's proxy. The address names a host that no
    // name server knows: through the proxy the request reaches the proxy all the same.
    void theProxyIsBypassedOnlyWhenAsked_data()
    {
        QTest::addColumn<bool>("bypass");
        QTest::newRow("through the proxy") << false;
        QTest::newRow("past the proxy") << true;
    }
    void theProxyIsBypassedOnlyWhenAsked()
    {
        QFETCH(bool, bypass);
        LocalHttpServer proxy;
        QNetworkProxy::setApplicationProxy(
            QNetworkProxy(QNetworkProxy::HttpProxy, u"127.0.0.1"_s, proxy.port()));
        BoundedFetch::Limits made = limits(1024, 10000);
        made.bypassProxy = bypass;
        BoundedFetch fetch(made);
        fetchAndWait(fetch, u"http://update.korvel.invalid/flag"_s);
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        QCOMPARE(proxy.requests(),
                 bypass ? QStringList() : QStringList{u"http://update.korvel.invalid/flag"_s});
    }

    void aNewerFetchOrCancelDropsTheOlder()
    {
        LocalHttpServer server;
        server.serveScript(u"/slow"_s,
                           {{LocalHttpServer::okHead(3) + "old", LocalHttpServer::UntilReleased}});
        server.serve(u"/fast"_s, "new");
        BoundedFetch fetch(limits(1024));
        QSignalSpy finished(&fetch, &BoundedFetch::finished);
        fetch.fetch(QUrl(server.url(u"/slow"_s)));
        fetch.fetch(QUrl(server.url(u"/fast"_s)));
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished.constFirst().constFirst().value<BoundedFetch::Answer>().body, QByteArray("new"));
        fetch.fetch(QUrl(server.url(u"/slow"_s)));
        fetch.cancel();
        fetch.fetch(QUrl(u"ftp://127.0.0.1/"_s)); // refused from the event loop...
        fetch.cancel();                           // ...unless dropped first
        // The dropped fetches have let go of the host (if they reached it at all): no old answer
        // can come any more.
        QTRY_VERIFY(server.allAnswersEnded());
        DrainPostedEvents();
        QCOMPARE(finished.size(), 1);
        QVERIFY(!fetch.isFetching());
    }
};

KORVEL_TEST_MAIN(tst_BoundedFetch)
#include "tst_BoundedFetch.moc"

// korvel-test: threads
// korvel-test: timeout 180
#include "FileContent.h"
#include "FileModes.h"
#include "LocalHttpServer.h"
#include "TestCertificateAuthority.h"
#include "TestEnvironment.h"
#include "update/HttpDownload.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <optional>

using namespace Qt::StringLiterals;
using Outcome = HttpDownload::Outcome;
using Step = LocalHttpServer::Step;

namespace {

// The folder holds only the given names: no temporary download is left behind.
QStringList entries(const QTemporaryDir &dir)
{
    // Hidden entries are listed too, so a dot-named partial download would show up; sorting by
    // name keeps the comparison with fixed lists stable.
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Runs one download to its end.
struct Run
{
    // The download under test; its end comes through finished, which fills outcome.
    HttpDownload download;
    // The folder and anything left in it are removed together with the Run.
    QTemporaryDir dir;
    QString target;
    // Stays empty until finished fires; abortLeavesNoFile relies on it staying empty.
    std::optional<Outcome> outcome;

    Run()
    {
        target = dir.filePath(u"Korvel_v4.0.exe"_s);
        // Connected before any start, so an outcome that arrives quickly is still caught. The
        // lambda holds this, and the Run owns the download, so the Run lives as long as the signal
        // does.
        QObject::connect(&download, &HttpDownload::finished, [this](Outcome o) { outcome = o; });
    }
    // When start refuses, for example for a target whose folder does not exist, WriteFailed is
    // returned at once without waiting. Otherwise the event loop runs until finished fires or
    // waitMs passes, and a download with no outcome by then counts as ConnectionFailed.
    Outcome fetch(const QString &url, int waitMs = PatienceMs)
    {
        if (!download.start(SplitUrl(url), target))
            return Outcome::WriteFailed;
        (void)QTest::qWaitFor([this] { return outcome.has_value(); }, waitMs);
        return outcome.value_or(Outcome::ConnectionFailed);
    }
};

} // namespace

class tst_HttpDownload : public QObject
{
    Q_OBJECT
private slots:
    // Each script lists the blocks the local server sends, and a number after a block is a delay
    // in milliseconds. The file column is what the target holds afterwards.
    void answersEndAsTheyShould_data()
    {
        QTest::addColumn<QList<Step>>("script");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QByteArray>("file"); // after the end; "<missing>" when none
        // 2 + 5000 + 3 = 5005 bytes, with distinct first and last bytes so that a cut at either
        // end shows.
        const QByteArray body = QByteArray("MZ") + QByteArray(5000, 'x') + "end";
        QTest::newRow("200, body in the first block")
            << QList<Step>{{LocalHttpServer::okHead(body.size()) + body}} << int(Outcome::Complete) << body;
        // The head is cut after 10 bytes and the body after 100, so the download must join the
        // head across blocks and then append the body blocks in order.
        QTest::newRow("head split over two blocks")
            << QList<Step>{{LocalHttpServer::okHead(body.size()).left(10)},
                           {LocalHttpServer::okHead(body.size()).mid(10) + body.left(100), 100},
                           {body.mid(100), 100}}
            << int(Outcome::Complete) << body;
        // okHead(27) announces 4 + 23 bytes. The second block reads like a new answer but is body,
        // and it fills the announced length exactly.
        QTest::newRow("a body block that begins with HTTP")
            << QList<Step>{{LocalHttpServer::okHead(27) + "abcd"}, {"HTTP/1.0 200 OK\r\n\r\nxyz0", 100}}
            << int(Outcome::Complete) << QByteArray("abcdHTTP/1.0 200 OK\r\n\r\nxyz0");
        // Without Content-Length the body runs until the server closes, and that close counts as
        // Complete.
        QTest::newRow("no Content-Length: ends at the close")
            << QList<Step>{{LocalHttpServer::responseHead(200) + "part one "}, {"part two", 100}}
            << int(Outcome::Complete) << QByteArray("part one part two");
        // 4 bytes are announced and 7 sent, so writing stops at the announced length.
        QTest::newRow("more than announced: only the announced bytes")
            << QList<Step>{{LocalHttpServer::okHead(4) + "1234567"}} << int(Outcome::Complete)
            << QByteArray("1234");
        QTest::newRow("empty body") << QList<Step>{{LocalHttpServer::okHead(0)}} << int(Outcome::Complete)
                                    << QByteArray();
        // 1000 bytes are announced and 600 sent before the close, which gives Incomplete and
        // removes the partial file.
        QTest::newRow("truncated body") << QList<Step>{{LocalHttpServer::okHead(1000) + QByteArray(600, 'x')}}
                                        << int(Outcome::Incomplete) << QByteArray("<missing>");
        QTest::newRow("404") << QList<Step>{{LocalHttpServer::responseHead(404) + "gone"}}
                             << int(Outcome::NotFound) << QByteArray("<missing>");
        QTest::newRow("other status") << QList<Step>{{LocalHttpServer::responseHead(500) + "broken"}}
                                      << int(Outcome::ServerStatus) << QByteArray("<missing>");
        // A first line that is not an HTTP status gives BadAnswer. So does a head cut off by the
        // close, and a head still without its end after 70 KiB.
        QTest::newRow("not an HTTP answer")
            << QList<Step>{{"hello there\r\n\r\nbody"}} << int(Outcome::BadAnswer) << QByteArray("<missing>");
        QTest::newRow("closed before the head ends") << QList<Step>{{"HTTP/1.0 200 OK\r\nContent-Le"}}
                                                     << int(Outcome::BadAnswer) << QByteArray("<missing>");
        QTest::newRow("head without end beyond 64 KiB")
            << QList<Step>{{"HTTP/1.0 200 OK\r\n" + QByteArray(70 * 1024, 'h')}} << int(Outcome::BadAnswer)
            << QByteArray("<missing>");
    }

    void answersEndAsTheyShould()
    {
        QFETCH(QList<Step>, script);
        QFETCH(int, outcome);
        QFETCH(QByteArray, file);
        LocalHttpServer server;
        server.serveScript(u"/products/Korvel_v4.0.exe"_s, script);
        Run run;
        QCOMPARE(int(run.fetch(server.url(u"/products/Korvel_v4.0.exe"_s))), outcome);
        QCOMPARE(FileContent(run.target), file);
        // A missing file must also leave the folder empty; otherwise only the target may be there,
        // with no temporary beside it.
        const QStringList expected = file == "<missing>" ? QStringList() : QStringList{u"Korvel_v4.0.exe"_s};
        QCOMPARE(entries(run.dir), expected);
    }

    void theRequestIsSentExactly()
    {
        LocalHttpServer server;
        server.serve(u"/products/Korvel_v4.0.exe"_s, "x");
        Run run;
        QCOMPARE(run.fetch(server.url(u"/products/Korvel_v4.0.exe"_s)), Outcome::Complete);
        QCOMPARE(server.requestHeads(),
                 QList<QByteArray>{"GET /products/Korvel_v4.0.exe HTTP/1.0\r\nHost: 127.0.0.1\r\n"
                                   "Connection: close\r\nAccept: */*\r\nAccept-Encoding: binary\r\n\r\n"});
    }

    // An address copied from a browser keeps its escapes; only what must be encoded is.
    void addressesReachTheirFile_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("requested");
        // Valid escapes pass unchanged, in whatever case their hex digits are written.
        QTest::newRow("an escaped blank") << u"/Korvel%20v4.exe"_s << u"/Korvel%20v4.exe"_s;
        QTest::newRow("small hexadecimal letters") << u"/a%2fb%c3%a9.exe"_s << u"/a%2fb%c3%a9.exe"_s;
        // A blank is encoded as %20, a percent sign not followed by two hex digits as %25, and
        // non-ASCII letters as their percent-encoded UTF-8 bytes. The query's ?, = and & are sent
        // as typed.
        QTest::newRow("a plain blank") << u"/Korvel v4.exe"_s << u"/Korvel%20v4.exe"_s;
        QTest::newRow("a percent sign of its own") << u"/100%.exe"_s << u"/100%25.exe"_s;
        QTest::newRow("a percent sign before letters") << u"/%zz.exe"_s << u"/%25zz.exe"_s;
        QTest::newRow("Persian letters") << u"/فايل.exe"_s << u"/%D9%81%D8%A7%D9%8A%D9%84.exe"_s;
        QTest::newRow("a query") << u"/get?name=a&v=1"_s << u"/get?name=a&v=1"_s;
    }
    void addressesReachTheirFile()
    {
        QFETCH(QString, typed);
        QFETCH(QString, requested);
        LocalHttpServer server;
        server.serve(requested, "the file");
        Run run;
        QCOMPARE(run.fetch(server.url(typed)), Outcome::Complete);
        // The server saw exactly one request, for the encoded path, and the file it served is what
        // was written.
        QCOMPARE(server.requests(), QStringList{requested});
        QCOMPARE(FileContent(run.target), QByteArray("the file"));
    }

    // A new download gets the user's usual mode; one that replaces a file keeps that file's.
    void theFileHasTheModeOfTheFileItIs()
    {
        LocalHttpServer server;
        server.serve(u"/f"_s, "new");
        // The umask 022 turns a new file's 0666 into 0644. It is held in an optional so it can be
        // restored before the checks.
        std::optional<ScopedUmask> mask(std::in_place, 022);
        Run fresh;
        const Outcome first = fresh.fetch(server.url(u"/f"_s));
        Run replacing;
        // The file being replaced gets 0664, a mode the umask alone would not give, so finding it
        // kept shows the mode came from the old file.
        QVERIFY(WriteFileWithMode(replacing.target, "old", 0664));
        const Outcome second = replacing.fetch(server.url(u"/f"_s));
        mask.reset();
        QCOMPARE(first, Outcome::Complete);
        QCOMPARE(second, Outcome::Complete);
        QCOMPARE(FileMode(fresh.target), 0644);
        QCOMPARE(FileMode(replacing.target), 0664);
        // The old content is gone while its mode stays.
        QCOMPARE(FileContent(replacing.target), QByteArray("new"));
    }

    void redirects_data()
    {
        QTest::addColumn<bool>("fullAddress");
        QTest::newRow("302 to a full address") << true;
        QTest::newRow("302 to a path alone") << false;
    }

    // A 302 whose Location is a full address sends the download to the second server, while a bare
    // path is resolved against the first. The old answer's body is ignored, and the file holds
    // what the new address serves.
    void redirects()
    {
        QFETCH(bool, fullAddress);
        LocalHttpServer first;
        LocalHttpServer second;
        // home is whichever server should hold the moved file.
        LocalHttpServer &home = fullAddress ? second : first;
        home.serve(u"/new/place.exe"_s, "moved body");
        const QByteArray location = fullAddress ? second.url(u"/new/place.exe"_s).toUtf8() : "/new/place.exe";
        first.serveScript(u"/old.exe"_s,
                          {{LocalHttpServer::responseHead(302, {"Location: " + location}) +
                            "ignored body of the old answer"}},
                          false);
        Run run;
        QCOMPARE(run.fetch(first.url(u"/old.exe"_s)), Outcome::Complete);
        QCOMPARE(FileContent(run.target), QByteArray("moved body"));
        QCOMPARE(home.requests().last(), u"/new/place.exe"_s);
    }

    // /loop redirects to itself, so the server sees the first request plus one for each followed
    // redirect, MaximumRedirects + 1 in all, before TooManyRedirects. Nothing is written.
    void redirectsEndAfterFive()
    {
        LocalHttpServer server;
        server.serveScript(u"/loop"_s, {{LocalHttpServer::responseHead(302, {"Location: /loop"})}});
        Run run;
        QCOMPARE(run.fetch(server.url(u"/loop"_s)), Outcome::TooManyRedirects);
        QCOMPARE(server.requests().size(), HttpDownload::MaximumRedirects + 1);
        QVERIFY(entries(run.dir).isEmpty());
    }

    // The new address has the port "x", which SplitUrl marks unusable, so the download ends with
    // BadNewAddress instead of connecting.
    void aRedirectToAnUnusableAddressEnds()
    {
        LocalHttpServer server;
        server.serveScript(u"/f"_s,
                           {{LocalHttpServer::responseHead(302, {"Location: http://host.example:x/f"})}});
        Run run;
        QCOMPARE(run.fetch(server.url(u"/f"_s)), Outcome::BadNewAddress);
    }

    void connectionFailures_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("outcome");
        // A port nothing listens on gives ConnectionRefused. The .invalid domain is reserved and
        // never resolves, which gives HostNotFound.
        QTest::newRow("refused port") << u"http://127.0.0.1:%1/f"_s.arg(LocalHttpServer::unusedPort())
                                      << int(Outcome::ConnectionRefused);
        QTest::newRow("host not found") << u"http://no-such-host.invalid/f"_s << int(Outcome::HostNotFound);
    }

    void connectionFailures()
    {
        QFETCH(QString, url);
        QFETCH(int, outcome);
        Run run;
        QCOMPARE(int(run.fetch(url)), outcome);
        // A failed connection leaves no file at all.
        QVERIFY(entries(run.dir).isEmpty());
    }

    // The head announces 100 bytes but only 11 arrive. setIdleTimeout(400) makes the silence end
    // as TimedOut well within the test's wait, with no partial file left.
    void aServerThatFallsSilentTimesOut()
    {
        LocalHttpServer server;
        server.serveScript(u"/f"_s, {{LocalHttpServer::okHead(100) + "only a part"}}, false);
        Run run;
        run.download.setIdleTimeout(400);
        QCOMPARE(run.fetch(server.url(u"/f"_s)), Outcome::TimedOut);
        QVERIFY(entries(run.dir).isEmpty());
    }

    // /broken closes after 1000 of 3000 bytes. /f sends the rest only once released, which lets
    // the test look at the target in the middle of the transfer.
    void anExistingTargetIsKeptUntilTheNewFileIsComplete()
    {
        LocalHttpServer server;
        const QByteArray body(3000, 'n');
        server.serveScript(u"/f"_s, {{LocalHttpServer::okHead(body.size()) + body.left(1000)},
                                     {body.mid(1000), LocalHttpServer::UntilReleased}});
        server.serveScript(u"/broken"_s, {{LocalHttpServer::okHead(body.size()) + body.left(1000)}});
        Run run;
        QFile old(run.target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the old installer");
        old.close();

        // A failed download leaves the old file as it was.
        QCOMPARE(run.fetch(server.url(u"/broken"_s)), Outcome::Incomplete);
        // The failed download left the old content as it was.
        QCOMPARE(FileContent(run.target), QByteArray("the old installer"));

        // Cleared so that the wait below sees the second download's own outcome.
        run.outcome.reset();
        QVERIFY(run.download.start(SplitUrl(server.url(u"/f"_s)), run.target));
        // Once bytes have arrived, the target still holds the old content, so the new bytes are
        // being kept elsewhere until the download completes.
        QTRY_VERIFY(run.download.loadedBytes() > 0);
        QCOMPARE(FileContent(run.target), QByteArray("the old installer"));
        server.release(u"/f"_s);
        QTRY_VERIFY(run.outcome.has_value());
        QCOMPARE(*run.outcome, Outcome::Complete);
        // After completion the target holds the new body, and no temporary is left beside it.
        QCOMPARE(FileContent(run.target), body);
        QCOMPARE(entries(run.dir), QStringList{u"Korvel_v4.0.exe"_s});
    }

    // /f holds back 1500 of the 2000 bytes until released, so the download is mid-transfer when
    // aborted.
    void abortLeavesNoFile()
    {
        LocalHttpServer server;
        server.serveScript(u"/f"_s, {{LocalHttpServer::okHead(2000) + QByteArray(500, 'a')},
                                     {QByteArray(1500, 'b'), LocalHttpServer::UntilReleased}});
        Run run;
        QVERIFY(run.download.start(SplitUrl(server.url(u"/f"_s)), run.target));
        // loadedBytes counts body bytes only: it is 500 once the first block, head included, has
        // been read.
        QTRY_VERIFY(run.download.loadedBytes() == 500);
        run.download.abort();
        // abort does not emit finished, and the partial file is removed.
        QVERIFY(!run.outcome.has_value());
        QVERIFY(entries(run.dir).isEmpty());
    }

    void aTargetThatCannotBeReplacedIsToldAfterFiveTries()
    {
        LocalHttpServer server;
        server.serve(u"/f"_s, "new");
        Run run;
        // A folder under the chosen name (with a file in it) cannot be replaced by a file.
        QVERIFY(QDir().mkpath(run.target));
        QFile inside(QDir(run.target).filePath(u"keep.txt"_s));
        QVERIFY(inside.open(QIODevice::WriteOnly));
        inside.close();
        // Shortens the pause between replace tries so the tries end quickly. Afterwards the folder
        // and its file survive, and the folder is the only entry left.
        run.download.setReplaceRetryInterval(20);
        QCOMPARE(run.fetch(server.url(u"/f"_s)), Outcome::ReplaceFailed);
        QVERIFY(QFileInfo(inside.fileName()).exists());
        QCOMPARE(entries(run.dir), QStringList{u"Korvel_v4.0.exe"_s});
    }

    void aFolderWhereNoFileCanBeMadeStartsNothing()
    {
        LocalHttpServer server;
        HttpDownload download;
        QSignalSpy ended(&download, &HttpDownload::finished);
        // start refuses a target whose folder does not exist: nothing runs and no request reaches
        // the server.
        QVERIFY(!download.start(SplitUrl(server.url(u"/f"_s)), u"/nonexistent-folder/sub/file.exe"_s));
        QVERIFY(!download.isRunning());
        QVERIFY(server.requests().isEmpty());
    }

    void overTls()
    {
        TestCertificateAuthority authority;
        QVERIFY2(authority.isValid(), qPrintable(authority.error()));
        LocalHttpServer server(authority.serverIdentity());
        QVERIFY(server.isListening());
        const QByteArray body(20000, 's');
        server.serve(u"/products/Korvel_v4.0.exe"_s, body);
        server.serveScript(
            u"/down"_s, {{LocalHttpServer::responseHead(302, {"Location: http://127.0.0.1:1/plain.exe"})}});

        // Not trusted: the handshake fails and nothing is written.
        {
            Run run;
            // The server's certificate comes from a test authority. Until that authority is
            // trusted, the handshake fails with TlsFailure and nothing is written.
            QCOMPARE(run.fetch(server.url(u"/products/Korvel_v4.0.exe"_s)), Outcome::TlsFailure);
            QVERIFY(entries(run.dir).isEmpty());
        }
        // From here on the process trusts the test authority, so the same address completes.
        authority.trustInThisProcess();
        {
            Run run;
            QCOMPARE(run.fetch(server.url(u"/products/Korvel_v4.0.exe"_s)), Outcome::Complete);
            QCOMPARE(FileContent(run.target), body);
        }
        // A download begun over TLS never goes on in the clear.
        {
            Run run;
            // The Location is a usable http address, so the refusal comes from the change away
            // from TLS alone.
            QCOMPARE(run.fetch(server.url(u"/down"_s)), Outcome::BadNewAddress);
        }
        // Undoes trustInThisProcess.
        authority.stopTrusting();
    }
};

KORVEL_TEST_MAIN(tst_HttpDownload)
#include "tst_HttpDownload.moc"

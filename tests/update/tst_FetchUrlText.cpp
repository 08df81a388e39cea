// korvel-test: threads
// korvel-test: timeout 120
#include "Draining.h"
#include "LocalHttpServer.h"
#include "TestCertificateAuthority.h"
#include "TestEnvironment.h"
#include "update/FetchUrlText.h"

#include <QLineEdit>
#include <QTcpServer>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Fetches `url` and waits for its text, as the update check receives it.
QString fetchText(const QString &url, int deadlineMs = FetchUrlTextDeadlineMs)
{
    QObject context;
    std::optional<QString> text;
    FetchUrlText(
        url, &context, [&](const QString &answer) { text = answer; }, deadlineMs);
    if (!QTest::qWaitFor([&] { return text.has_value(); }, PatienceMs))
        return u"<never answered>"_s;
    return *text;
}

} // namespace

// The shared fetch of a web text, against a local server standing in for the update host.
class tst_FetchUrlText : public QObject
{
    Q_OBJECT
private slots:
    void bodyIsReturnedWhateverTheStatus_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QByteArray longBody;
        for (int i = 0; i < 200; ++i)
            longBody += QByteArray::number(i) + ' ';
        QTest::newRow("one character") << QByteArray("1") << 200;
        QTest::newRow("line break kept") << QByteArray("1\r\n") << 200;
        QTest::newRow("empty") << QByteArray() << 200;
        QTest::newRow("longer than 256 bytes, whole and in order") << longBody << 200;
        QTest::newRow("error page") << QByteArray("<html>not here</html>") << 404;
        QTest::newRow("server error page") << QByteArray("<html>broken</html>") << 500;
        QTest::newRow("Persian text") << u"نسخه جديد"_s.toUtf8() << 200;
    }

    void bodyIsReturnedWhateverTheStatus()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        LocalHttpServer server;
        QVERIFY(server.isListening());
        server.serve(u"/products/update/Korvel3.txt"_s, body, status);
        QCOMPARE(fetchText(server.url(u"/products/update/Korvel3.txt"_s)), QString::fromUtf8(body));
        QCOMPARE(server.requests(), QStringList{u"/products/update/Korvel3.txt"_s});
    }

    void unreachableOrUnusableAddressesGiveTheEmptyText_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("nothing listens")
            << u"http://127.0.0.1:%1/products/update/Korvel3.txt"_s.arg(LocalHttpServer::unusedPort());
        QTest::newRow("no address") << QString();
        QTest::newRow("not a web address") << u"file:///etc/hostname"_s;
    }

    void unreachableOrUnusableAddressesGiveTheEmptyText()
    {
        QFETCH(QString, url);
        QCOMPARE(fetchText(url), QString());
    }

    void aHostThatNeverAnswersGivesTheEmptyTextAfterTheTimeOut()
    {
        QTcpServer silent; // accepts the connection and says nothing
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        const QString url = u"http://127.0.0.1:%1/products/update/Korvel3.txt"_s.arg(silent.serverPort());
        QCOMPARE(fetchText(url, 300), QString());
    }

    void anOversizeBodyGivesTheEmptyText_data()
    {
        QTest::addColumn<bool>("announced");
        QTest::newRow("length announced") << true;
        QTest::newRow("length not announced") << false;
    }

    void anOversizeBodyGivesTheEmptyText()
    {
        QFETCH(bool, announced);
        LocalHttpServer server;
        const QByteArray block(64 * 1024, '1');
        const QList<QByteArray> fields =
            announced ? QList<QByteArray>{"Content-Length: " + QByteArray::number(block.size() * 64)}
                      : QList<QByteArray>{};
        // 4 MiB in blocks; reading stops at the limit, long before the end.
        QList<LocalHttpServer::Step> script{{LocalHttpServer::responseHead(200, fields)}};
        for (int i = 0; i < 64; ++i)
            script << LocalHttpServer::Step{block, 10};
        server.serveScript(u"/big"_s, script);
        QCOMPARE(fetchText(server.url(u"/big"_s)), QString());

        // Exactly at the limit is still an answer.
        server.serve(u"/limit"_s, QByteArray(FetchUrlTextLimit, 'a'));
        QCOMPARE(fetchText(server.url(u"/limit"_s)).size(), FetchUrlTextLimit);
    }

    void aTricklingBodyEndsAtTheDeadline()
    {
        LocalHttpServer server;
        // One byte every 100 ms for as long as the test waits at most: each byte would restart a
        // transfer time-out, so only a deadline counted from the request ends the fetch early
        // enough to give nothing rather than the whole body.
        constexpr int Bytes = PatienceMs / 100;
        QList<LocalHttpServer::Step> script{
            {LocalHttpServer::responseHead(200, {"Content-Length: " + QByteArray::number(Bytes)})}};
        for (int i = 0; i < Bytes; ++i)
            script << LocalHttpServer::Step{"1", 100};
        server.serveScript(u"/slow"_s, script);
        QCOMPARE(fetchText(server.url(u"/slow"_s), 800), QString());
    }

    void theAnswerComesLaterWhileInputIsHandled()
    {
        LocalHttpServer server;
        server.serveScript(u"/slow"_s, {{LocalHttpServer::responseHead(200, {"Content-Length: 1"})},
                                        {"1", LocalHttpServer::UntilReleased}});
        QLineEdit box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box, PatienceMs));
        box.activateWindow();
        box.setFocus();

        QString answer;
        bool answered = false;
        FetchUrlText(server.url(u"/slow"_s), &box, [&](const QString &text) {
            answer = text;
            answered = true;
        });
        QVERIFY(!answered);
        QTest::keyClicks(&box, u"abc"_s);
        QCOMPARE(box.text(), u"abc"_s);
        server.release(u"/slow"_s);
        QTRY_VERIFY(answered);
        QCOMPARE(answer, u"1"_s);
    }

    void noAnswerReachesAContextThatIsGone()
    {
        LocalHttpServer server;
        server.serveScript(u"/slow"_s, {{LocalHttpServer::responseHead(200, {"Content-Length: 1"})},
                                        {"1", LocalHttpServer::UntilReleased}});
        bool answered = false;
        {
            QObject context;
            FetchUrlText(server.url(u"/slow"_s), &context, [&](const QString &) { answered = true; });
            QTRY_COMPARE(server.requests().size(), 1);
        }
        // Gone with its context, the fetch has let go of the host: no answer can come any more.
        QTRY_COMPARE(server.answersAbandoned(u"/slow"_s), 1);
        DrainPostedEvents();
        QVERIFY(!answered);
    }

    void overHttps()
    {
        TestCertificateAuthority authority;
        QVERIFY2(authority.isValid(), qPrintable(authority.error()));
        LocalHttpServer server(authority.serverIdentity());
        server.serve(u"/products/update/Korvel3.txt"_s, "1");
        // A certificate nobody trusts gives nothing.
        QCOMPARE(fetchText(server.url(u"/products/update/Korvel3.txt"_s)), QString());
        authority.trustInThisProcess();
        QCOMPARE(fetchText(server.url(u"/products/update/Korvel3.txt"_s)), u"1"_s);
    }
};

KORVEL_TEST_MAIN(tst_FetchUrlText)
#include "tst_FetchUrlText.moc"

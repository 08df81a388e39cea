/*
 * Checks FetchUrlText against a LocalHttpServer that serves one path with a given body and status,
 * and against addresses where no usable answer can come. The body comes back decoded from UTF-8
 * whatever the status, and every unusable case, including a server that never answers, yields an
 * empty string.
 */
#include "LocalHttpServer.h"
#include "TestEnvironment.h"
#include "core/FetchUrlText.h"

#include <QTcpServer>

using namespace Qt::StringLiterals;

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
        // 200 numbers each followed by a space: 10 one-digit, 90 two-digit and 100 three-digit, so
        // 20 + 270 + 400 = 690 bytes, well past 256.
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
        // The fetched text must equal the body decoded as UTF-8, including the 404 and 500 pages
        // and a trailing CR LF.
        QCOMPARE(FetchUrlText(server.url(u"/products/update/Korvel3.txt"_s)), QString::fromUtf8(body));
        // The server saw exactly one request, for the served path.
        QCOMPARE(server.requests(), QStringList{u"/products/update/Korvel3.txt"_s});
    }

    void unreachableOrUnusableAddressesGiveTheEmptyText_data()
    {
        QTest::addColumn<QString>("url");
        // A port that was free a moment ago: nothing listens there.
        QTcpServer probe;
        // Port 0 lets the system pick a free port; closing the probe frees it again so the row
        // points at a port with no listener.
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 closedPort = probe.serverPort();
        probe.close();
        QTest::newRow("nothing listens")
            << u"http://127.0.0.1:%1/products/update/Korvel3.txt"_s.arg(closedPort);
        QTest::newRow("no address") << QString();
        // A file URL is not fetched; the result must be empty like the unreachable cases.
        QTest::newRow("not a web address") << u"file:///etc/hostname"_s;
    }

    void unreachableOrUnusableAddressesGiveTheEmptyText()
    {
        QFETCH(QString, url);
        QCOMPARE(FetchUrlText(url), QString());
    }

    void aHostThatNeverAnswersGivesTheEmptyTextAfterTheTimeOut()
    {
        QTcpServer silent; // accepts the connection and says nothing
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        const QString url = u"http://127.0.0.1:%1/products/update/Korvel3.txt"_s.arg(silent.serverPort());
        // The second argument bounds the wait, so the empty result arrives even though the
        // connection stays open.
        QCOMPARE(FetchUrlText(url, 300), QString());
    }
};

KORVEL_TEST_MAIN(tst_FetchUrlText)
#include "tst_FetchUrlText.moc"

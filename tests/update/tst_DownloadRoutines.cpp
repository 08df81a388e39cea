/*
 * Checks the downloader's plain helpers without a network: SplitUrl and FileNameFromUrl on address
 * text, FormatSize on byte counts, LocalFileExists on the file system, the request text
 * HttpDownload builds, HttpResponseHead::parse and ResponseHeadReader on answer heads, and the
 * DownloadStatus texts during and after a transfer. Most checks are data-driven: a *_data slot
 * fills a table of rows, and the slot of the same name fetches each row with QFETCH and checks it
 * with QTEST or QCOMPARE, so a new case needs only a new row. The slots share no state; each one
 * builds its own reader, folder or status.
 */
#include "TestEnvironment.h"
#include "update/DownloadStatus.h"
#include "update/HttpDownload.h"
#include "update/HttpResponseHead.h"
#include "update/ResponseHeadReader.h"
#include "update/mod_Download.h"

#include <QTemporaryDir>

using namespace Qt::StringLiterals;

// The downloader's plain routines: addresses, sizes, the answer's head and the status texts.
class tst_DownloadRoutines : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives an address and the parts SplitUrl is expected to make of it; usable is what
    // isUsable() should say. The scheme is matched in any case, http gives port 80 and tls false,
    // https gives 443 and tls true, and an address without a path gets "/".
    void splitUrl_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("tls");
        QTest::addColumn<bool>("usable");
        QTest::newRow("installer") << u"http://update.korvel.example/products/Korvel_v4.0.exe"_s
                                   << u"update.korvel.example"_s << u"80"_s << u"/products/Korvel_v4.0.exe"_s
                                   << false << true;
        QTest::newRow("https, port 443")
            << u"https://update.korvel.example/a/b.exe"_s << u"update.korvel.example"_s << u"443"_s
            << u"/a/b.exe"_s << true << true;
        QTest::newRow("scheme in capitals")
            << u"HTTPS://Host.example:8443/x"_s << u"Host.example"_s << u"8443"_s << u"/x"_s << true << true;
        // A port written after the host replaces the scheme's default, so this row gives 8080 and
        // not 80.
        QTest::newRow("port after the host") << u"http://127.0.0.1:8080/f.bin"_s << u"127.0.0.1"_s
                                             << u"8080"_s << u"/f.bin"_s << false << true;
        QTest::newRow("www. removed")
            << u"http://www.korvel.example/f"_s << u"korvel.example"_s << u"80"_s << u"/f"_s << false << true;
        QTest::newRow("no path") << u"http://korvel.example"_s << u"korvel.example"_s << u"80"_s << u"/"_s
                                 << false << true;
        // Text without a scheme is read as plain http on port 80.
        QTest::newRow("no scheme") << u"korvel.example/f"_s << u"korvel.example"_s << u"80"_s << u"/f"_s
                                   << false << true;
        // A bad port is kept as written so the row can show it, but it makes the parts unusable;
        // 70000 below fails only because it is larger than the largest port, 65535.
        QTest::newRow("port not a number") << u"http://korvel.example:abc/f"_s << u"korvel.example"_s
                                           << u"abc"_s << u"/f"_s << false << false;
        QTest::newRow("empty port") << u"http://korvel.example:/f"_s << u"korvel.example"_s << QString()
                                    << u"/f"_s << false << false;
        QTest::newRow("port out of range") << u"http://korvel.example:70000/f"_s << u"korvel.example"_s
                                           << u"70000"_s << u"/f"_s << false << false;
        // Only http and https are taken as schemes. For ftp the text before the first colon
        // becomes the host, the empty text between that colon and the slashes becomes the port,
        // and the rest, "//korvel.example/f", becomes the path.
        QTest::newRow("ftp is a host name with a bad port")
            << u"ftp://korvel.example/f"_s << u"ftp"_s << QString() << u"//korvel.example/f"_s << false
            << false;
        // An empty address still gets the defaults 80 and "/", but with no host it is unusable.
        QTest::newRow("empty") << QString() << QString() << u"80"_s << u"/"_s << false << false;
        // A CR LF inside the host is carried into the host field but makes the parts unusable, so
        // it cannot become a line of its own in a request.
        QTest::newRow("line break in the host")
            << u"http://a\r\nb:80/f"_s << u"a\r\nb"_s << u"80"_s << u"/f"_s << false << false;
    }

    void splitUrl()
    {
        QFETCH(QString, url);
        // isUsable() is checked on top of the fields because the refused rows still fill every
        // field.
        const UrlParts parts = SplitUrl(url);
        QTEST(parts.host, "host");
        QTEST(parts.port, "port");
        QTEST(parts.path, "path");
        QTEST(parts.tls, "tls");
        QTEST(parts.isUsable(), "usable");
    }

    void fileNameFromUrl_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("name");
        QTest::newRow("installer") << u"http://update.korvel.example/products/Korvel_v4.0.exe"_s
                                   << u"Korvel_v4.0.exe"_s;
        QTest::newRow("no slash") << u"Korvel.exe"_s << u"Korvel.exe"_s;
        QTest::newRow("ends with a slash") << u"http://korvel.example/"_s << QString();
        QTest::newRow("host only") << u"http://korvel.example"_s << u"korvel.example"_s;
    }

    void fileNameFromUrl()
    {
        QFETCH(QString, url);
        QTEST(FileNameFromUrl(url), "name");
    }

    // FormatSize divides by 1024 for each unit up to GB and shows at most two decimals, with
    // trailing zeros dropped. So 1536 / 1024 = 1.5 KB, 5000000 / 1048576 = 4.768… rounds to 4.77
    // MB, and 1023 stays in bytes. Zero, a negative count and 1 TiB, which is past the largest
    // unit, give no text.
    void formatSize_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text"); // empty: no value
        QTest::newRow("1000") << qint64(1000) << u"1000 B"_s;
        QTest::newRow("1536") << qint64(1536) << u"1.5 KB"_s;
        QTest::newRow("1048576") << qint64(1048576) << u"1 MB"_s;
        QTest::newRow("5000000") << qint64(5000000) << u"4.77 MB"_s;
        QTest::newRow("1023") << qint64(1023) << u"1023 B"_s;
        QTest::newRow("1024") << qint64(1024) << u"1 KB"_s;
        QTest::newRow("1") << qint64(1) << u"1 B"_s;
        QTest::newRow("3 GiB") << qint64(3) * 1024 * 1024 * 1024 << u"3 GB"_s;
        QTest::newRow("0") << qint64(0) << QString();
        QTest::newRow("negative") << qint64(-1) << QString();
        QTest::newRow("a terabyte") << qint64(1024) * 1024 * 1024 * 1024 << QString();
    }

    void formatSize()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        // value_or maps "no value" to the empty text the rows use for it.
        QCOMPARE(FormatSize(bytes).value_or(QString()), text);
    }

    // LocalFileExists is true only for the regular file here; the folder itself, a name that was
    // never created and the empty path all give false.
    void localFileExists()
    {
        // The folder and the file in it are removed when dir goes out of scope.
        QTemporaryDir dir;
        QFile file(dir.filePath(u"f.bin"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(LocalFileExists(file.fileName()));
        QVERIFY(!LocalFileExists(dir.path()));
        QVERIFY(!LocalFileExists(dir.filePath(u"missing"_s)));
        QVERIFY(!LocalFileExists(QString()));
    }

    void requestTextIsExactlyTheDesignedOne()
    {
        // The request uses HTTP/1.0 with Connection: close, so a body without a length ends when
        // the connection closes. In the second check the text splits on LF into 7 pieces: five
        // header lines, the empty line, and the empty rest after the last LF. A path holding CR LF
        // still gives 7, which shows the break was encoded rather than sent.
        QCOMPARE(HttpDownload::requestText(u"update.korvel.example"_s, u"/products/Korvel_v4.0.exe"_s),
                 QByteArray("GET /products/Korvel_v4.0.exe HTTP/1.0\r\nHost: update.korvel.example\r\n"
                            "Connection: close\r\nAccept: */*\r\nAccept-Encoding: binary\r\n\r\n"));
        // A path can never end the request line or add a line of its own.
        QCOMPARE(HttpDownload::requestText(u"h"_s, u"/a b\r\nX: y"_s).split('\n').size(), 7);
    }

    // Heads are given as ResponseHeadReader::head() returns them, without the closing empty line.
    // Field names match in any case and values are trimmed, so "content-LENGTH:   7  " gives 7. A
    // malformed part, from the first line to a second, different Content-Length, refuses the whole
    // head.
    void parseHead_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<qint64>("length"); // -1: none
        QTest::addColumn<QString>("location");
        QTest::newRow("200 with length") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 1234") << true
                                         << QByteArray("200") << qint64(1234) << QString();
        QTest::newRow("field names in any case") << QByteArray("HTTP/1.0 200 OK\r\ncontent-LENGTH:   7  ")
                                                 << true << QByteArray("200") << qint64(7) << QString();
        QTest::newRow("no length") << QByteArray("HTTP/1.0 200 OK\r\nServer: x") << true << QByteArray("200")
                                   << qint64(-1) << QString();
        QTest::newRow("302") << QByteArray("HTTP/1.1 302 Found\r\nLocation: /new/place.exe") << true
                             << QByteArray("302") << qint64(-1) << u"/new/place.exe"_s;
        // Location is taken only from a line that begins with that name, not from the value of
        // another field.
        QTest::newRow("Location inside another field is not taken")
            << QByteArray("HTTP/1.1 302 Found\r\nX-Note: Location: http://evil.example/\r\nLocation: /good")
            << true << QByteArray("302") << qint64(-1) << u"/good"_s;
        QTest::newRow("404") << QByteArray("HTTP/1.1 404 Not Found") << true << QByteArray("404")
                             << qint64(-1) << QString();
        QTest::newRow("not HTTP") << QByteArray("SSH-2.0-OpenSSH") << false << QByteArray() << qint64(-1)
                                  << QString();
        QTest::newRow("status not three digits")
            << QByteArray("HTTP/1.1 20 OK") << false << QByteArray() << qint64(-1) << QString();
        QTest::newRow("length not a number") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 12ab") << false
                                             << QByteArray() << qint64(-1) << QString();
        QTest::newRow("negative length") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: -5") << false
                                         << QByteArray() << qint64(-1) << QString();
        // Two lengths that disagree leave no single place where the body ends, so the head is
        // refused.
        QTest::newRow("two different lengths")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 5\r\nContent-Length: 6") << false
            << QByteArray() << qint64(-1) << QString();
        QTest::newRow("empty") << QByteArray() << false << QByteArray() << qint64(-1) << QString();
    }

    void parseHead()
    {
        QFETCH(QByteArray, head);
        QFETCH(bool, valid);
        const std::optional<HttpResponseHead> parsed = HttpResponseHead::parse(head);
        // On refusal no field is read, because the optional holds nothing.
        QCOMPARE(parsed.has_value(), valid);
        if (!valid)
            return;
        QTEST(parsed->status, "status");
        // value_or(-1) turns an absent length into the -1 the rows use.
        QTEST(parsed->contentLength.value_or(-1), "length");
        QTEST(parsed->location, "location");
    }

    // Blocks are fed in order. The head is everything before the first CR LF CR LF, even when that
    // marker is cut across blocks, and body() holds the bytes that followed it in the block that
    // completed the head.
    void headIsCollectedWhereverTheBlocksAreCut_data()
    {
        QTest::addColumn<QList<QByteArray>>("blocks");
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("head and body in one block")
            << QList<QByteArray>{"HTTP/1.0 200 OK\r\nContent-Length: 4\r\n\r\nbody"}
            << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: 4") << QByteArray("body");
        QTest::newRow("head over two blocks")
            << QList<QByteArray>{"HTTP/1.0 200 OK\r\nConte", "nt-Length: 4\r\n\r\nbo"}
            << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: 4") << QByteArray("bo");
        // The end marker arrives in three pieces (CR LF, CR, then LF), and the body's own "HTTP"
        // is not mistaken for a new head.
        QTest::newRow("empty line cut in the middle")
            << QList<QByteArray>{"HTTP/1.0 200 OK\r\n", "\r", "\nHTTP body"} << QByteArray("HTTP/1.0 200 OK")
            << QByteArray("HTTP body");
        // Fed one byte at a time, the head completes on the last LF, so body() stays empty.
        QTest::newRow("byte by byte") <<
            [] {
                QList<QByteArray> bytes;
                for (char c : QByteArray("HTTP/1.0 200 OK\r\n\r\nx"))
                    bytes << QByteArray(1, c);
                return bytes;
            }() << QByteArray("HTTP/1.0 200 OK")
                                      << QByteArray(); // the "x" came alone: body for the caller
    }

    void headIsCollectedWhereverTheBlocksAreCut()
    {
        QFETCH(QList<QByteArray>, blocks);
        ResponseHeadReader reader;
        for (const QByteArray &block : blocks)
            reader.add(block);
        // Complete must be reached however the blocks were cut.
        QCOMPARE(reader.state(), ResponseHeadReader::State::Complete);
        QTEST(reader.head(), "head");
        QTEST(reader.body(), "body");
        // After the head every block is body: the reader takes no more.
        QCOMPARE(reader.add("HTTP/1.0 200 OK\r\n\r\n"), ResponseHeadReader::State::Complete);
        // Comparing with the same row shows that the later add left body() untouched.
        QTEST(reader.body(), "body");
    }

    // Each filler line is 1012 bytes (10 for "X-Filler: ", 1000 letters, CR LF), so 80 of them
    // make about 81 KB with no empty line. The reader must answer TooLong before the loop runs
    // out, and the loop stops at the first state other than Incomplete.
    void aHeadWithoutItsEndIsRefusedPastTheBound()
    {
        ResponseHeadReader reader;
        const QByteArray line = "X-Filler: " + QByteArray(1000, 'a') + "\r\n";
        // A status line alone has no closing empty line, so more input is awaited.
        QCOMPARE(reader.add("HTTP/1.0 200 OK\r\n"), ResponseHeadReader::State::Incomplete);
        ResponseHeadReader::State state = ResponseHeadReader::State::Incomplete;
        for (int i = 0; i < 80 && state == ResponseHeadReader::State::Incomplete; ++i)
            state = reader.add(line);
        QCOMPARE(state, ResponseHeadReader::State::TooLong);
    }

    // During a transfer, speed is loaded bytes over elapsed seconds, and the remaining time is the
    // missing bytes over that speed. For example, 1 MiB in 2 s gives 512 KB/s, and the other 1 MiB
    // at that rate takes 2 s, shown as 00:00:02.
    void statusDuringTheTransfer_data()
    {
        QTest::addColumn<qint64>("loaded");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("elapsedMs");
        QTest::addColumn<QString>("loadedText");
        QTest::addColumn<QString>("speed");
        QTest::addColumn<QString>("remain");
        QTest::addColumn<QString>("done");
        QTest::addColumn<int>("progress"); // -1: no value (busy or unchanged)
        QTest::newRow("half after two seconds")
            << qint64(1024 * 1024) << qint64(2 * 1024 * 1024) << qint64(2000) << u"1 MB / 2 MB"_s
            << u"512 KB/s"_s << u"00:00:02"_s << u"50٪"_s << 50;
        // 9995 of 10000 is 99.95 %: the text rounds it to 100 while the bar value truncates it to
        // 99. 9995 / 1024 = 9.7607 gives 9.76 KB and 10000 / 1024 = 9.7656 gives 9.77 KB. The 5
        // bytes left at 9995 B/s round to 00:00:00.
        QTest::newRow("percentage rounds, bar cuts down")
            << qint64(9995) << qint64(10000) << qint64(1000) << u"9.76 KB / 9.77 KB"_s << u"9.76 KB/s"_s
            << u"00:00:00"_s << u"100٪"_s << 99;
        // After only 400 ms no speed is given, and the remaining time shows zeros rather than an
        // estimate.
        QTest::newRow("under half a second: no speed, no remaining time")
            << qint64(500) << qint64(1000) << qint64(400) << u"500 B / 1000 B"_s << QString() << u"00:00:00"_s
            << u"50٪"_s << 50;
        // The total is 90002 bytes, which is 87.89 KB. At 1 B/s the 90001 bytes left take 25 h 0
        // min 1 s, and hours are shown modulo 24, giving 01:00:01. 1 of 90002 bytes gives 0 %.
        QTest::newRow("hours beyond 23 start again")
            << qint64(1) << qint64(25 * 3600 + 2) << qint64(1000) << u"1 B / 87.89 KB"_s << u"1 B/s"_s
            << u"01:00:01"_s << u"0٪"_s << 0;
        // A negative total means no length was announced. The total, the remaining time and the
        // percentage show a dash, and the bar gets no value. The speed, 3 KB over 3 s, is still
        // given.
        QTest::newRow("length not announced") << qint64(3 * 1024) << qint64(-1) << qint64(3000)
                                              << u"3 KB / —"_s << u"1 KB/s"_s << u"—"_s << u"—"_s << -1;
    }

    void statusDuringTheTransfer()
    {
        QFETCH(qint64, loaded);
        QFETCH(qint64, total);
        QFETCH(qint64, elapsedMs);
        QFETCH(int, progress);
        const DownloadStatus status = DownloadStatus::during(loaded, total, elapsedMs);
        QTEST(status.loaded.value_or(QString()), "loadedText");
        QTEST(status.speed.value_or(QString()), "speed");
        QTEST(status.remain.value_or(QString()), "remain");
        QTEST(status.done.value_or(QString()), "done");
        QCOMPARE(status.progress.value_or(-1), progress);
        // unknownLength is set exactly when the total is negative.
        QCOMPARE(status.unknownLength, total < 0);
    }

    // At the end the speed reads 0 B/s and the remaining time zero, whatever the counts. With the
    // length unknown (-1), the loaded count also stands for the total, so 2048 bytes read "2 KB /
    // 2 KB".
    void finalStatus()
    {
        const DownloadStatus status = DownloadStatus::finished(1536, 1536);
        QCOMPARE(*status.loaded, u"1.5 KB / 1.5 KB"_s);
        QCOMPARE(*status.speed, u"0 B/s"_s);
        QCOMPARE(*status.remain, u"00:00:00"_s);
        QCOMPARE(*status.done, u"100٪"_s);
        QCOMPARE(*status.progress, 100);
        QCOMPARE(*DownloadStatus::finished(2048, -1).loaded, u"2 KB / 2 KB"_s);
    }
};

KORVEL_TEST_MAIN(tst_DownloadRoutines)
#include "tst_DownloadRoutines.moc"

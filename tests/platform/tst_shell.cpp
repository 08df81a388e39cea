/*
 * Checks the shell helpers. Link, OpenMail and OpenDocument each hand at most one URL to the
 * desktop, and the tests read it back from a UrlRecorder. TelUrl builds a tel: URL from a typed
 * phone number. On Unix, StartProgram launches a real script to show that it starts detached and
 * in the program's own folder.
 */
#include "TestEnvironment.h"
#include "UrlRecorder.h"
#include "shell/Shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

class ShellTest : public QObject
{
    Q_OBJECT

private slots:
    void linkOpensOnlyWebMailAndTelephoneAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("opened"); // empty: refused
        QTest::newRow("bare host") << u"www.site.example"_s << u"http://www.site.example"_s;
        QTest::newRow("host and path") << u"site.example/a?b=1"_s << u"http://site.example/a?b=1"_s;
        QTest::newRow("host with port") << u"localhost:8080/x"_s << u"http://localhost:8080/x"_s;
        QTest::newRow("https kept") << u"https://site.example/"_s << u"https://site.example/"_s;
        QTest::newRow("upper-case scheme") << u"HTTP://site.example"_s << u"http://site.example"_s;
        QTest::newRow("blanks trimmed") << u"  www.site.example  "_s << u"http://www.site.example"_s;
        QTest::newRow("mail") << u"mailto:a@site.example"_s << u"mailto:a@site.example"_s;
        QTest::newRow("telephone") << u"tel:+982100000"_s << u"tel:+982100000"_s;
        QTest::newRow("local file refused") << u"file:///etc/passwd"_s << QString();
        QTest::newRow("script refused") << u"javascript:alert(1)"_s << QString();
        QTest::newRow("other scheme refused") << u"smb://server/share"_s << QString();
        QTest::newRow("empty refused") << u"   "_s << QString();
    }

    void linkOpensOnlyWebMailAndTelephoneAddresses()
    {
        QFETCH(QString, address);
        QFETCH(QString, opened);
        UrlRecorder recorder;
        const bool result = Link(address);
        // Link returns true only when it opened something, and a refusal must also leave the
        // recorder empty.
        QCOMPARE(result, !opened.isEmpty());
        if (opened.isEmpty()) {
            QVERIFY(recorder.urls().isEmpty());
        } else {
            QCOMPARE(recorder.urls().size(), 1);
            QCOMPARE(recorder.urls().first(), QUrl(opened));
        }
    }

    void mailTextsSurviveEncoding_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("body");
        QTest::newRow("Persian") << u"معرفي سايت"_s << u"سايت کورول"_s;
        // &, ?, #, + and % must be encoded so the query still splits into exactly the subject and
        // body items. The CRLF must survive as text inside the body.
        QTest::newRow("reserved characters") << u"A & B? #1 + 50%"_s << u"x=1&y=2 #top"_s;
        QTest::newRow("line break") << u"s"_s << u"line 1\r\nline 2"_s;
    }

    void mailTextsSurviveEncoding()
    {
        QFETCH(QString, subject);
        QFETCH(QString, body);
        UrlRecorder recorder;
        QVERIFY(OpenMail(u"friend@site.example"_s, subject, body));
        QCOMPARE(recorder.urls().size(), 1);
        const QUrl url = recorder.urls().first();
        QCOMPARE(url.scheme(), u"mailto"_s);
        QCOMPARE(url.path(), u"friend@site.example"_s);
        // The values are compared fully decoded, and exactly two items are allowed, so a reserved
        // character that split a value would add an item.
        const QUrlQuery query(url);
        QCOMPARE(query.queryItemValue(u"subject"_s, QUrl::FullyDecoded), subject);
        QCOMPARE(query.queryItemValue(u"body"_s, QUrl::FullyDecoded), body);
        QCOMPARE(query.queryItems().size(), 2);
    }

    void telephoneAddress_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("address");
        // Persian and Arabic-Indic digits become Latin digits, blanks are dropped, and + and - are
        // kept. For example, "+۹۸ ۹۱۲ ۵۵۵" becomes "tel:+98912555".
        QTest::newRow("Latin digits, blanks removed") << u"0912 000 1234"_s << u"tel:09120001234"_s;
        QTest::newRow("Persian digits, plus kept") << u"+۹۸ ۹۱۲ ۵۵۵"_s << u"tel:+98912555"_s;
        QTest::newRow("Arabic-Indic digits") << u"٠٩١٢-٣٤٥٦٧٨٩"_s << u"tel:0912-3456789"_s;
        QTest::newRow("digit forms mixed") << u"۰9١2"_s << u"tel:0912"_s;
        // Copied from right-to-left text, numbers carry marks and blanks that no one sees.
        QTest::newRow("left-to-right mark") << u"\u200E+98 912 000"_s << u"tel:+98912000"_s;
        QTest::newRow("right-to-left and Arabic letter marks")
            << u"\u200F0912\u061C000"_s << u"tel:0912000"_s;
        QTest::newRow("embedding and its end") << u"\u202A0912 000\u202C"_s << u"tel:0912000"_s;
        QTest::newRow("isolate and its end") << u"\u20680912\u2069"_s << u"tel:0912"_s;
        // Every kind of space, tab, line break and invisible formatting mark is removed rather
        // than percent-encoded.
        QTest::newRow("no-break spaces") << u"0912\u00A0000\u202F1234"_s << u"tel:09120001234"_s;
        QTest::newRow("thin, em and ideographic spaces")
            << u"0912\u2009000\u2003123\u30004"_s << u"tel:09120001234"_s;
        QTest::newRow("tab and line break") << u"0912\t000\n1234"_s << u"tel:09120001234"_s;
        QTest::newRow("zero-width space and joiners")
            << u"0912\u200B000\u200C12\u200D34\uFEFF"_s << u"tel:09120001234"_s;
    }

    // The dialler gets Latin digits, never percent-encoded Persian ones.
    void telephoneAddress()
    {
        QFETCH(QString, number);
        QFETCH(QString, address);
        // The fully encoded form shows any percent-encoding, so a leftover non-Latin digit or mark
        // would appear as %XX and fail the comparison.
        QCOMPARE(TelUrl(number).toString(QUrl::FullyEncoded), address);
    }

    void documentsOpenByPath()
    {
        UrlRecorder recorder;
        QVERIFY(OpenDocument(u"/opt/korvel/farsi.pdf"_s));
        QCOMPARE(recorder.urls().size(), 1);
        QCOMPARE(recorder.urls().first(), QUrl::fromLocalFile(u"/opt/korvel/farsi.pdf"_s));
    }

#ifdef Q_OS_UNIX
    // A real start: the program runs in its own folder, and StartProgram returns while it still
    // runs (the program waits for a file that the test makes only afterwards).
    void programsStartDetachedInTheirOwnFolder()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QDir dir(folder.path());
        const QString program = dir.filePath(u"waiter"_s);
        {
            QFile script(program);
            QVERIFY(script.open(QIODevice::WriteOnly));
            // The script writes its working folder into "started", loops until "release" exists,
            // then creates "finished". Because these names are relative, the files land in the
            // temporary folder only if the program starts there.
            script.write("#!/bin/sh\npwd > started\nwhile [ ! -e release ]; do sleep 0.05; done\n"
                         "touch finished\n");
        }
        // Owner read, write and execute let the script run.
        QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        QVERIFY(StartProgram(program));
        // QTRY_VERIFY polls until "started" is non-empty. "finished" being absent then shows that
        // StartProgram returned while the script was still waiting.
        QTRY_VERIFY(QFileInfo(dir.filePath(u"started"_s)).size() > 0);
        QVERIFY(!QFile::exists(dir.filePath(u"finished"_s)));
        QFile started(dir.filePath(u"started"_s));
        QVERIFY(started.open(QIODevice::ReadOnly));
        // Both sides are canonical paths, so a temporary folder reached through a symbolic link
        // still compares equal.
        QCOMPARE(QFileInfo(QString::fromLocal8Bit(started.readAll().trimmed())).canonicalFilePath(),
                 QFileInfo(folder.path()).canonicalFilePath());
        QFile release(dir.filePath(u"release"_s));
        QVERIFY(release.open(QIODevice::WriteOnly));
        release.close();
        // Creating "release" lets the script finish, which confirms it kept running on its own
        // after StartProgram returned.
        QTRY_VERIFY(QFile::exists(dir.filePath(u"finished"_s)));

        // A program file that does not exist makes StartProgram return false.
        QVERIFY(!StartProgram(dir.filePath(u"missing"_s)));
    }
#endif
};

KORVEL_TEST_MAIN(ShellTest)
#include "tst_shell.moc"

// korvel-test: threads
// korvel-test: timeout 240
#include "FileContent.h"
#include "TestEnvironment.h"
#include "TestProgramFolder.h"
#include "news/FeedPage.h"
#include "news/FeedPageBuilder.h"

#include <QSignalSpy>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// A feed with `items` items whose titles begin with `title`: large enough that reading it
// takes a while.
QByteArray feed(const QByteArray &title, int items)
{
    QByteArray all = "<rss><channel><title>" + title + "</title>";
    for (int i = 0; i < items; ++i)
        all += "<item><title>" + title +
               "</title><link>http://a.example/</link><description>d</description></item>";
    return all + "</channel></rss>";
}

QString styleSheet()
{
    return TestProgramFolder::shippedFolder() + u"/rss.xsl"_s;
}

} // namespace

// The feed page made on a worker: the window's event loop runs on meanwhile, and whatever is
// asked last wins.
class tst_FeedPageBuilder : public QObject
{
    Q_OBJECT
private slots:
    void makesThePageWhileTheEventLoopRuns()
    {
        TestProgramFolder folder;
        const QString page = folder.file(u"rss.htm"_s);
        FeedPageBuilder builder(page, styleSheet());
        QSignalSpy built(&builder, &FeedPageBuilder::built);
        int turns = 0;
        QTimer probe;
        probe.setInterval(0);
        connect(&probe, &QTimer::timeout, this, [&turns] { ++turns; });
        probe.start();

        builder.build(
            {"<rss><channel><title>Big</title>" + QByteArray("<item/>").repeated(300000) + "</channel></rss>",
             {}});
        QCOMPARE(built.size(), 0);
        QVERIFY(built.wait(PatienceMs));
        probe.stop();
        QVERIFY2(turns > 10, qPrintable(QString::number(turns)));
        const QString text = QString::fromUtf8(FileContent(page));
        QVERIFY(text.contains(u"<h1>Big</h1>"_s));
        QVERIFY(text.contains(u" خبر ديگر اين خبرنامه در اين صفحه نيامده است."_s));
    }

    void theLatestRequestWins_data()
    {
        QTest::addColumn<QString>("then"); // what follows the build of the large feed
        QTest::addColumn<int>("built");
        QTest::addColumn<QString>("page"); // part of the page file at the end; empty: no file
        QTest::newRow("newer feed") << u"build"_s << 1 << u"<h1>Newer</h1>"_s;
        QTest::newRow("short page") << u"write"_s << 0 << u"<p>Short</p>"_s;
        QTest::newRow("cancel") << u"cancel"_s << 0 << QString();
    }
    void theLatestRequestWins()
    {
        QFETCH(QString, then);
        QFETCH(int, built);
        QFETCH(QString, page);
        TestProgramFolder folder;
        const QString pageFile = folder.file(u"rss.htm"_s);
        QFile::remove(pageFile);
        FeedPageBuilder builder(pageFile, styleSheet());
        QSignalSpy builtSpy(&builder, &FeedPageBuilder::built);
        builder.build({feed("Older", 20000), {}});
        if (then == u"build"_s)
            builder.build({feed("Newer", 1), {}});
        else if (then == u"write"_s)
            QVERIFY(builder.write(u"<p>Short</p>"_s));
        else
            builder.cancel();

        // Pages are made one at a time: once another builder's page is made, the older is done.
        FeedPageBuilder later(folder.file(u"later.htm"_s), styleSheet());
        QSignalSpy laterBuilt(&later, &FeedPageBuilder::built);
        later.build({feed("Later", 1), {}});
        QVERIFY(laterBuilt.wait(PatienceMs));
        QCoreApplication::processEvents();

        QCOMPARE(builtSpy.size(), built);
        if (page.isEmpty()) {
            QVERIFY(!QFile::exists(pageFile));
        } else {
            const QString text = QString::fromUtf8(FileContent(pageFile));
            QVERIFY2(text.contains(page), qPrintable(text.left(300)));
            QVERIFY(!text.contains(u"Older"_s));
        }
    }
};

KORVEL_TEST_MAIN(tst_FeedPageBuilder)
#include "tst_FeedPageBuilder.moc"

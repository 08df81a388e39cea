// korvel-test: threads
// korvel-test: timeout 240
#include "FileContent.h"
#include "FileSizeLimit.h"
#include "TestEnvironment.h"
#include "TestProgramFolder.h"
#include "files/FileFailure.h"
#include "news/FeedPage.h"
#include "news/FeedPageBuilder.h"
#include "threads/WorkerThreads.h"

#include <QDir>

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

// Waits until every worker is done, then takes what they posted to this thread.
bool allWorkEnded()
{
    if (!QTest::qWaitFor([] { return WorkerThreads::isIdle(); }, 120000))
        return false;
    QCoreApplication::processEvents();
    return true;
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
        QSignalSpy built(&builder, &FeedPageBuilder::written);
        int turns = 0;
        QTimer probe;
        probe.setInterval(0);
        connect(&probe, &QTimer::timeout, this, [&turns] { ++turns; });
        probe.start();

        builder.build(
            {"<rss><channel><title>Big</title>" + QByteArray("<item/>").repeated(300000) + "</channel></rss>",
             {}});
        QCOMPARE(built.size(), 0);
        QVERIFY(built.wait(120000));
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
        QTest::newRow("short page") << u"write"_s << 1 << u"<p>Short</p>"_s;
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
        QSignalSpy builtSpy(&builder, &FeedPageBuilder::written);
        builder.build({feed("Older", 20000), {}});
        if (then == u"build"_s)
            builder.build({feed("Newer", 1), {}});
        else if (then == u"write"_s)
            builder.write(u"<p>Short</p>"_s);
        else
            builder.cancel();

        QVERIFY(allWorkEnded());
        QCOMPARE(builtSpy.size(), built);
        if (built > 0)
            QCOMPARE(builtSpy.first().first().toBool(), true);
        if (page.isEmpty()) {
            QVERIFY(!QFile::exists(pageFile));
        } else {
            const QString text = QString::fromUtf8(FileContent(pageFile));
            QVERIFY2(text.contains(page), qPrintable(text.left(300)));
            QVERIFY(!text.contains(u"Older"_s));
        }
    }

    // A page that cannot be written leaves the file as it was and tells why, as the other
    // writers do; nothing is left beside it.
    void aFullDiskIsToldWithItsCause()
    {
        TestProgramFolder folder;
        const QString pageFile = folder.file(u"rss.htm"_s);
        FeedPageBuilder builder(pageFile, styleSheet());
        QSignalSpy written(&builder, &FeedPageBuilder::written);
        builder.write(u"<p>Before</p>"_s);
        QVERIFY(written.wait(120000));
        const QByteArray before = FileContent(pageFile);
        {
            const FileSizeLimit disk(4096);
            QVERIFY(disk.isActive());
            builder.write(u"<p>"_s + QString(20000, u'x') + u"</p>"_s);
            QVERIFY(written.wait(120000));
        }
        QCOMPARE(written.last().at(0).toBool(), false);
        const QString cause = written.last().at(1).toString();
        QVERIFY2(cause.contains(FileFailure::diskFull()), qPrintable(cause));
        QCOMPARE(FileContent(pageFile), before);
        QCOMPARE(QDir(QFileInfo(pageFile).path()).entryList({u"rss.htm*"_s}, QDir::Files),
                 QStringList{u"rss.htm"_s});
    }

    // What writes cut short by a kill left beside the page goes with the next write; the
    // user's own files stay.
    void leftoversOfInterruptedWritesAreRemoved()
    {
        TestProgramFolder folder;
        const QString pageFile = folder.file(u"rss.htm"_s);
        const QDir dir = QFileInfo(pageFile).dir();
        const QStringList leftovers{u"rss.htm.a1B2c3"_s, u"rss.htm.Zz9yX8.part"_s};
        const QStringList kept{u"rss.htm.bak"_s, u"rss.htm.a1B2c3.txt"_s, u"other.htm.a1B2c3"_s};
        for (const QString &name : leftovers + kept) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        FeedPageBuilder builder(pageFile, styleSheet());
        QSignalSpy written(&builder, &FeedPageBuilder::written);
        builder.write(FeedPage::startPage());
        QVERIFY(written.wait(120000));
        for (const QString &name : leftovers)
            QVERIFY2(!dir.exists(name), qPrintable(name));
        for (const QString &name : kept)
            QVERIFY2(dir.exists(name), qPrintable(name));
    }
};

KORVEL_TEST_MAIN(tst_FeedPageBuilder)
#include "tst_FeedPageBuilder.moc"

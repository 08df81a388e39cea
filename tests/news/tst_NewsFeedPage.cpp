// korvel-test: display
// korvel-test: timeout 300
// korvel-test: web-engine
#include "Draining.h"
#include "FeedServing.h"
#include "LocalHttpServer.h"
#include "NewsFixture.h"
#include "PageScripts.h"
#include "TestEnvironment.h"
#include "core/OnlineState.h"
#include "news/FeedFetcher.h"
#include "news/FeedPageBuilder.h"

#include <QBuffer>
#include <QImage>
#include <QWebEnginePage>
#include <QWebEngineScript>

using namespace Qt::StringLiterals;

namespace {

// The title the page must keep; nothing in a feed may change it.
const QString PageTitle = u"خبرخوان کورول"_s;

// Items are spliced in as given; the channel's description and link are fixed.
QByteArray feed(const QByteArray &title, const QByteArray &items)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><rss version=\"2.0\"><channel><title>" + title +
           "</title><description>d</description><link>http://chan.example/</link>" + items +
           "</channel></rss>";
}

// The description is inserted unchanged, so callers escape markup themselves with escapedMarkup.
QByteArray item(const QByteArray &title, const QByteArray &link, const QByteArray &escapedDescription)
{
    return "<item><title>" + title + "</title><link>" + link + "</link><description>" + escapedDescription +
           "</description></item>";
}

// Markup as a feed carries it inside a description.
QByteArray escapedMarkup(QByteArray markup)
{
    // '&' is replaced first so the entities made next are not escaped twice: "<b>" becomes
    // "&lt;b&gt;", whereas a late '&' pass would turn "&lt;" into "&amp;lt;".
    return markup.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;");
}

// A 40 by 30 picture, so a loaded copy reports naturalWidth 40.
QByteArray png()
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

// Whether the page's style sheet has come and laid the page out.
bool styled(QWebEngineView *view)
{
    // 16px is the margin the shipped style sheet gives .tubuh; it reads so only once the sheet has
    // applied. The installation test changes it to 24px.
    return EvaluateInPage(view, u"getComputedStyle(document.querySelector('.tubuh')).marginLeft"_s)
               .toString() == u"16px"_s;
}

// Returns false when the file cannot be opened or holds no `before`, so a test fails instead of
// silently changing nothing. Replaces every occurrence.
bool replaceInFile(const QString &path, const QByteArray &before, const QByteArray &after)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray text = file.readAll();
    if (!text.contains(before))
        return false;
    text.replace(before, after);
    // Truncating and rewinding before writing leaves no old tail when the new text is shorter.
    return file.resize(0) && file.seek(0) && file.write(text) == text.size();
}

QString firstHeading(QWebEngineView *view)
{
    // Gives an empty string while there is no h1 yet, so a QTRY can poll without a script error.
    return EvaluateInPage(view,
                          u"document.querySelector('h1') ? document.querySelector('h1').textContent : ''"_s)
        .toString();
}

// Where `phrase` (in the element that `selector` finds first) stands and which way it reads:
// "rtl" when it begins at the right of the page with its last character at its left end,
// "ltr" when it begins at the left with its last character at its right end.
QString directionShown(QWebEngineView *view, const QString &selector, const QString &phrase)
{
    // Finds the first text node holding phrase and measures its first and last characters against
    // the middle of .tubuh, with 1px of slack. Any other layout gives "mixed" with the coordinates
    // for the failure message. The arguments go inside single quotes, so they must contain none.
    const QString script = uR"((function(selector, phrase) {
        var element = document.querySelector(selector);
        if (!element) return 'no element';
        var walker = document.createTreeWalker(element, NodeFilter.SHOW_TEXT), node;
        while ((node = walker.nextNode()) && node.data.indexOf(phrase) < 0) {}
        if (!node) return 'no text';
        var start = node.data.indexOf(phrase), range = document.createRange();
        range.setStart(node, start); range.setEnd(node, start + 1);
        var first = range.getBoundingClientRect();
        range.setStart(node, start + phrase.length - 1); range.setEnd(node, start + phrase.length);
        var last = range.getBoundingClientRect();
        var page = document.querySelector('.tubuh').getBoundingClientRect();
        var middle = (page.left + page.right) / 2;
        if (last.right <= first.left + 1 && first.left > middle) return 'rtl';
        if (first.right <= last.left + 1 && first.right < middle) return 'ltr';
        return 'mixed ' + [first.left, first.right, last.left, last.right, page.left, page.right].join(' ');
    })('%1', '%2'))"_s.arg(selector, phrase);
    return EvaluateInPage(view, script).toString();
}

void click(QWebEngineView *view, QPoint at)
{
    // The view may take input through its focus proxy; the events go there when there is one, else
    // to the view.
    QWidget *surface = view->focusProxy() ? view->focusProxy() : view;
    QTest::mouseMove(surface, at);
    QTest::mousePress(surface, Qt::LeftButton, {}, at);
    // Released 50 ms after the press.
    QTest::mouseRelease(surface, Qt::LeftButton, {}, at, 50);
}

} // namespace

// A feed fetched from a local web server and shown in the window's page, for real: what the
// page shows, what it may not do, and where its links go.
class tst_NewsFeedPage : public QObject
{
    Q_OBJECT
private slots:
    // Online for each test, so row clicks really fetch; cleanup restores offline.
    void init() { ForceOnlineState(true); }
    void cleanup() { ForceOnlineState(false); }

    void showsTheFeedInUtf8WithItsStyleSheet()
    {
        LocalHttpServer server;
        // A title in Persian, an emoji and Greek, so any loss in the UTF-8 round trip shows.
        server.serve(u"/feed"_s, feed("خبرها 😀 Ελληνικά", item("One", "http://a.example/1", "first")), 200,
                     "application/rss+xml");
        NewsFixture f({{u"Feed"_s, server.url(u"/feed"_s)}});
        QVERIFY(f.ready);
        f.clickRow(0);
        // The page is fetched and built asynchronously, so the heading is polled for up to
        // PatienceMs.
        QTRY_COMPARE_WITH_TIMEOUT(firstHeading(f.page()), u"خبرها 😀 Ελληνικά"_s, PatienceMs);
        QCOMPARE(f.page()->url(), QUrl::fromLocalFile(News::pageFile()));
        QCOMPARE(f.page()->title(), PageTitle);

        QFile file(News::pageFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The written page starts with exactly these lines, CRLF endings and the UTF-8 meta
        // included.
        QVERIFY(bytes.startsWith("<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"));
        QVERIFY(bytes.contains(u"<h1>خبرها 😀 Ελληνικά</h1>"_s.toUtf8()));
        // The style sheet beside the page applies.
        QTRY_VERIFY(styled(f.page()));
    }

    // An update of the installation reaches the page at once, whatever copies of the shipped
    // files an earlier version left in the data folder.
    void theShippedStyleSheetsAreReadFromTheInstallation()
    {
        LocalHttpServer server;
        server.serve(u"/feed"_s, feed("Headlines", item("One", "http://a.example/1", "first")), 200,
                     "application/rss+xml");
        // With OwnCopy the installed files can be edited by this test.
        NewsFixture f({{u"Feed"_s, server.url(u"/feed"_s)}}, NewsFixture::Installation::OwnCopy);
        QVERIFY(f.ready);
        // Copies of the shipped files are left in the data folder before the installed ones
        // change; the page must still use the installed ones.
        for (const QString &name : {u"rss.xsl"_s, u"rss.css"_s})
            QVERIFY(QFile::copy(f.folder.installedFile(name), f.folder.file(name)));
        // The installed style sheet now puts "Updated " before the title.
        QVERIFY(replaceInFile(f.folder.installedFile(u"rss.xsl"_s),
                              "<title><xsl:value-of select=\"title[last()]\"/></title>",
                              "<title>Updated <xsl:value-of select=\"title[last()]\"/></title>"));
        // The installed CSS's margin changes from 16px to 24px, which the computed style must
        // show.
        QVERIFY(replaceInFile(f.folder.installedFile(u"rss.css"_s), "margin: 0 16px;", "margin: 0 24px;"));

        f.clickRow(0);
        QTRY_COMPARE_WITH_TIMEOUT(firstHeading(f.page()), u"Updated Headlines"_s, PatienceMs);
        QTRY_COMPARE(
            EvaluateInPage(f.page(), u"getComputedStyle(document.querySelector('.tubuh')).marginLeft"_s)
                .toString(),
            u"24px"_s);
    }

    void pagesTellWhatWentWrong_data()
    {
        QTest::addColumn<QString>("address"); // "<server>" stands for the local server
        QTest::addColumn<QStringList>("lines");
        // Each row gives the feed's address and lines the page must hold; the last line is the one
        // waited for.
        QTest::newRow("not found") << u"<server>/missing"_s
                                   << QStringList{u" Error: "_s, u"server replied"_s, u" XML error: "_s};
        QTest::newRow("not a feed") << u"<server>/html"_s << QStringList{u" Error: "_s, u" XML error: "_s};
        // An empty address gets its own heading and no error lines.
        QTest::newRow("empty address") << QString() << QStringList{u"<h1>خطا؛ لينک را بررسي کنيد</h1>"_s};
    }
    void pagesTellWhatWentWrong()
    {
        QFETCH(QString, address);
        QFETCH(QStringList, lines);
        LocalHttpServer server;
        server.serve(u"/html"_s, "<html><body>Welcome", 200, "text/html");
        // "<server>" becomes the local server's base address; an empty address stays empty.
        NewsFixture f({{u"Feed"_s, address.replace(u"<server>"_s, server.url(QString()))}});
        QVERIFY(f.ready);
        f.clickRow(0);
        // Waits for the last line, then checks every line, printing the page on failure.
        QTRY_VERIFY_WITH_TIMEOUT(f.pageText().contains(lines.last()), PatienceMs);
        for (const QString &line : lines)
            QVERIFY2(f.pageText().contains(line), qPrintable(f.pageText()));
    }

    // The charset the server names for a feed that declares none reaches the reader.
    void charsetOfTheAnswerIsRead()
    {
        LocalHttpServer server;
        // The title bytes are windows-1256 and the feed declares no encoding; only the
        // Content-Type header names the charset, so the expected heading appears only if that
        // header is used.
        server.serve(u"/feed"_s,
                     "<rss><channel><title>\xCE\xC8\xD1\xE5\xC7\xED \xC7\xE3\xD1\xE6\xD2</title>"
                     "</channel></rss>",
                     200, "text/xml; charset=windows-1256");
        NewsFixture f({{u"Feed"_s, server.url(u"/feed"_s)}});
        QVERIFY(f.ready);
        f.clickRow(0);
        QTRY_COMPARE_WITH_TIMEOUT(firstHeading(f.page()), u"خبرهاي امروز"_s, PatienceMs);
    }

    void eachBlockReadsInItsOwnDirection()
    {
        LocalHttpServer server;
        // Persian paragraphs, an English paragraph, a list item and a div, each to be laid out in
        // its own direction.
        const QByteArray description = "<p>خبر نخست امروز.</p><p>An English line.</p>"
                                       "<ul><li>مورد فهرست.</li></ul><div>بخش جدا.</div>";
        server.serve(u"/feed"_s, "<rss><channel><title>خبرنامه فارسي</title><description>درباره اين خبرنامه."
                                 "</description><link>http://chan.example/</link>" +
                                     item("One", "http://a.example/1", escapedMarkup(description)) +
                                     "</channel></rss>");
        NewsFixture f({{u"Feed"_s, server.url(u"/feed"_s)}});
        QVERIFY(f.ready);
        f.clickRow(0);
        QTRY_COMPARE_WITH_TIMEOUT(firstHeading(f.page()), u"خبرنامه فارسي"_s, PatienceMs);
        QTRY_VERIFY(styled(f.page()));
        // Each case: the element to search, a phrase within it, and the direction it must show.
        const struct
        {
            QString selector;
            QString phrase;
            QString direction;
        } cases[] = {
            {u".tubuh > span"_s, u"درباره اين خبرنامه."_s, u"rtl"_s},
            {u".tubuh > .properti a"_s, u"خبرنامه فارسي"_s, u"rtl"_s},
            {u".deskripsi p"_s, u"خبر نخست امروز."_s, u"rtl"_s},
            {u".deskripsi"_s, u"An English line."_s, u"ltr"_s},
            {u".deskripsi li"_s, u"مورد فهرست."_s, u"rtl"_s},
            {u".deskripsi div"_s, u"بخش جدا."_s, u"rtl"_s},
        };
        // Runs only after the style sheet has applied, since positions depend on the layout.
        for (const auto &block : cases)
            QCOMPARE(directionShown(f.page(), block.selector, block.phrase), block.direction);
    }

    void closingTheWindowDropsThePageInTheMaking()
    {
        LocalHttpServer server;
        QByteArray items;
        // 20000 items, so building the page takes long enough for the window to close during the
        // build.
        for (int i = 0; i < 20000; ++i)
            items += item("Dropped", "http://a.example/1", "d");
        server.serve(u"/feed"_s, feed("Dropped", items));
        NewsFixture f({{u"Feed"_s, server.url(u"/feed"_s)}});
        QVERIFY(f.ready);
        auto *fetcher = f.window->findChild<FeedFetcher *>();
        QVERIFY(fetcher);
        // The window closes as soon as the feed has come, while its page is made.
        connect(fetcher, &FeedFetcher::fetched, f.window.get(), [&f] { f.window->close(); });
        f.clickRow(0);
        QTRY_VERIFY_WITH_TIMEOUT(!f.window->isVisible(), PatienceMs);
        // The window is destroyed, so its builder cannot outlive it.
        f.window.reset();
        const QString atClose = f.pageText();
        // Still the loading page at the moment of closing.
        QVERIFY(atClose.contains(u"در حال دريافت"_s));

        // Pages are made one at a time: once another page is made, the dropped one is done.
        FeedPageBuilder later(f.folder.file(u"later.htm"_s), f.folder.installedFile(u"rss.xsl"_s));
        QSignalSpy laterBuilt(&later, &FeedPageBuilder::built);
        later.build({feed("Later", {}), {}});
        QVERIFY(laterBuilt.wait(PatienceMs));
        // After the later page is built, the dropped page has still not been written.
        QCOMPARE(f.pageText(), atClose);
    }

    void aNewerClickReplacesTheFeedOnItsWay()
    {
        LocalHttpServer server;
        // serveHeld keeps back the answer to /slow.
        serveHeld(server, u"/slow"_s, feed("Slow", {}));
        server.serve(u"/fast"_s, feed("Fast", {}));
        NewsFixture f({{u"Slow"_s, server.url(u"/slow"_s)}, {u"Fast"_s, server.url(u"/fast"_s)}});
        QVERIFY(f.ready);
        f.clickRow(1); // the older feed, listed second
        // The loading page shows while /slow is held.
        QTRY_VERIFY(f.pageText().contains(u"در حال دريافت"_s));
        // The slow request reaches the server before the second click.
        QTRY_COMPARE(server.requests(), QStringList{u"/slow"_s});
        f.clickRow(0);
        // The fast feed is shown while the slow one is still held.
        QTRY_COMPARE(firstHeading(f.page()), u"Fast"_s);
        // The older fetch has let go of the host: the older feed can come no more.
        QTRY_COMPARE(server.answersAbandoned(u"/slow"_s), 1);
        // Any queued delivery of the slow feed is processed now, so if it still replaced the page,
        // the next checks would see it.
        DrainPostedEvents();
        QCOMPARE(firstHeading(f.page()), u"Fast"_s);
        QVERIFY(!f.pageText().contains(u"Slow"_s));
    }

    void feedContentRunsNoScriptAndGoesNowhere()
    {
        LocalHttpServer server;
        // A script, an image whose onerror sets the title, and a refresh to the local server.
        const QByteArray hostile = "<script>document.title='taken'</script>"
                                   "<img src=\"nothing.png\" onerror=\"document.title='taken'\">"
                                   "<meta http-equiv=\"refresh\" content=\"0;url=" +
                                   server.url(u"/refreshed"_s).toUtf8() + "\">";
        server.serve(u"/feed"_s, feed("Hostile", item("One", "http://a.example/1", escapedMarkup(hostile))));
        NewsFixture f({{u"Feed"_s, server.url(u"/feed"_s)}});
        QVERIFY(f.ready);
        f.clickRow(0);
        QTRY_COMPARE(firstHeading(f.page()), u"Hostile"_s);
        // The page has loaded in full, so any script in it would have run by now.
        QTRY_VERIFY(PageLoadedWhole(f.page()));
        QCOMPARE(f.page()->title(), PageTitle);
        // The title is checked both as the view reports it and as the page's script sees it.
        QCOMPARE(EvaluateInPage(f.page(), u"document.title"_s).toString(), PageTitle);
        QCOMPARE(f.page()->url(), QUrl::fromLocalFile(News::pageFile()));
        // The refresh never reached the server.
        QVERIFY(!server.requests().contains(u"/refreshed"_s));
        // Nothing was opened in the browser.
        QVERIFY(f.links.urls().isEmpty());
    }

    void pagePicturesComeFromTheNetNotFromFiles()
    {
        LocalHttpServer server;
        TestProgramFolder pictures;
        // A picture saved in a local file, which the page must not load.
        const QString localPicture = pictures.file(u"secret.png"_s);
        {
            QFile file(localPicture);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(png());
        }
        // The same picture served over HTTP.
        server.serve(u"/pic.png"_s, png(), 200, "image/png");
        const QByteArray pictureMarkup =
            "<img id=\"local\" src=\"" + QUrl::fromLocalFile(localPicture).toEncoded() +
            "\"><img id=\"remote\" src=\"" + server.url(u"/pic.png"_s).toUtf8() + "\">";
        server.serve(u"/feed"_s,
                     feed("Pictures", item("One", "http://a.example/1", escapedMarkup(pictureMarkup))));
        NewsFixture f({{u"Feed"_s, server.url(u"/feed"_s)}});
        QVERIFY(f.ready);
        f.clickRow(0);
        QTRY_COMPARE_WITH_TIMEOUT(firstHeading(f.page()), u"Pictures"_s, PatienceMs);
        // The remote picture loads at 40 pixels wide; the local one stays 0.
        QTRY_COMPARE(EvaluateInPage(f.page(), u"document.getElementById('remote').naturalWidth"_s).toInt(),
                     40);
        QCOMPARE(EvaluateInPage(f.page(), u"document.getElementById('local').naturalWidth"_s).toInt(), 0);
    }

    void clickedLinksGoToTheBrowser_data()
    {
        QTest::addColumn<QString>("selector");
        QTest::addColumn<QString>("opened");
        // Each row gives the link to click and the server path the browser must be asked to open.
        QTest::newRow("item link, new window") << u"h1 a[target]"_s << u"/story"_s;
        QTest::newRow("channel link") << u".properti a"_s << u"/channel"_s;
    }
    void clickedLinksGoToTheBrowser()
    {
        QFETCH(QString, selector);
        QFETCH(QString, opened);
        LocalHttpServer server;
        // Both the channel link and the item link point at the local server.
        server.serve(u"/feed"_s, "<rss><channel><title>Links</title><link>" +
                                     server.url(u"/channel"_s).toUtf8() + "</link>" +
                                     item("Story", server.url(u"/story"_s).toUtf8(), "d") +
                                     "</channel></rss>");
        NewsFixture f({{u"Feed"_s, server.url(u"/feed"_s)}});
        QVERIFY(f.ready);
        f.clickRow(0);
        QTRY_COMPARE_WITH_TIMEOUT(firstHeading(f.page()), u"Links"_s, PatienceMs);
        QTRY_VERIFY(styled(f.page()));
        // The page has drawn, so the click lands on laid-out content.
        QTRY_VERIFY(PageHasDrawn(f.page()));
        // A null point means the element was not found.
        const QPoint at = CentreOfElement(f.page(), selector);
        QVERIFY(!at.isNull());
        click(f.page(), at);
        // Exactly one address is handed to the browser.
        QTRY_COMPARE(f.links.urls(), QList<QUrl>{QUrl(server.url(opened))});
        // The view itself stays on the page file and fetches nothing beyond the feed.
        QCOMPARE(f.page()->url(), QUrl::fromLocalFile(News::pageFile()));
        QCOMPARE(firstHeading(f.page()), u"Links"_s);
        QCOMPARE(server.requests(), QStringList{u"/feed"_s});
    }
};

KORVEL_TEST_MAIN(tst_NewsFeedPage)
#include "tst_NewsFeedPage.moc"

/*
 * Tests the feed page builder: FeedPage::build turns feed bytes, an optional Content-Type and an
 * XSL style sheet into page text, and the same file checks the fetch address, the short link and
 * the fixed pages. The rss and item helpers compose RSS 2.0 input. The channel and itemLines
 * helpers give the body lines expected from the shipped style sheet. bodyOf cuts a page down to
 * the lines between its "tubuh" div and its last closing div, so most rows compare only that part.
 * The rows cover layout, escaping, Atom and RSS 1.0, charsets, length and item limits, and the
 * inputs and style sheets the builder refuses.
 */
#include "FeedSamples.h"
#include "TestEnvironment.h"
#include "TestProgramFolder.h"
#include "news/FeedAddress.h"
#include "news/FeedPage.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace {

// Reads rss.xsl from the shipped program folder. It returns an empty array when the file cannot be
// opened, and initTestCase turns that into a failure.
QByteArray shippedStyleSheet()
{
    QFile file(TestProgramFolder::shippedFolder() + u"/rss.xsl"_s);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The default style sheet argument is evaluated on each call, so the file is read again every
// time. With no contentType, only the feed's own bytes and declaration decide its charset.
QString pageOf(const QByteArray &feed, const QByteArray &styleSheet = shippedStyleSheet(),
               const QString &contentType = {})
{
    return FeedPage::build({feed, contentType}, styleSheet);
}

// The channel's title, escaped description and link match the defaults of channel(). channelExtra
// goes after the link and before the items, which is where the image rows put their image element.
QByteArray rss(const QByteArray &items, const QByteArray &channelExtra = {})
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\"><channel>"
           "<title>Chan</title><description>About "
           "&lt;b&gt;us&lt;/b&gt;</description><link>http://chan.example/</link>" +
           channelExtra + items + "</channel></rss>";
}

// Values are inserted as given, so callers pass text that is already escaped XML, such as "&amp;"
// or "&lt;i&gt;".
QByteArray item(const QByteArray &title, const QByteArray &link, const QByteArray &description)
{
    return "<item><title>" + title + "</title><link>" + link + "</link><description>" + description +
           "</description></item>";
}

// The lines of a page between its head and its tail.
QStringList bodyOf(const QString &page)
{
    // The page's lines end in CRLF, so a split on LF alone would leave a carriage return on every
    // line and no line would match.
    QStringList lines = page.split(u"\r\n"_s);
    // The body lies strictly between the first exact "tubuh" div line and the last "</div>" line.
    // For example, lines a, div, x, y, </div>, b give start 1 and end 4, so mid(2, 2) yields x and
    // y.
    const qsizetype start = lines.indexOf(u"<div class=\"tubuh\">"_s);
    const qsizetype end = lines.lastIndexOf(u"</div>"_s);
    // A missing or misplaced marker yields one visible placeholder line, so the comparison fails
    // and shows why.
    if (start < 0 || end <= start)
        return {u"<no body>"_s};
    return lines.mid(start + 1, end - start - 1);
}

// The four lines the shipped sheet writes for a channel: its heading, its description, its title
// linked to its link, and a rule. rss() always gives the same escaped description, and one
// unescape turns it into real markup.
QStringList channel(const QString &title = u"Chan"_s, const QString &link = u"http://chan.example/"_s)
{
    return {u"<h1>"_s + title + u"</h1>"_s, u"<span>About <b>us</b></span><br />"_s,
            u"<span class=\"properti\"><a href=\""_s + link + u"\">"_s + title + u"</a></span>"_s, u"<hr>"_s};
}

// The heading spans two lines, because the h1 closes on its own line. Without a link, the heading
// is only the title and a break. With a link, the title appears both in the title attribute and as
// the anchor text.
QStringList itemLines(const QString &title, const QString &link, const QString &shortLink,
                      const QString &description)
{
    const QString heading = link.isEmpty()
                                ? QString(title + u"<br>"_s)
                                : QString(u"<a target=\"_blank\" title= \""_s + title + u"\" href=\""_s +
                                          link + u"\" >"_s + title + u"</a><br>"_s);
    return {u"<h1>"_s + heading, u"</h1>"_s, u"<div class=\"deskripsi\">"_s + description + u"</div><br />"_s,
            u"<span class=\"properti\">"_s + shortLink + u"</span><br />"_s};
}

} // namespace

// The feed page builder as a pure function: feed text and style sheet in, page text out.
class tst_FeedPage : public QObject
{
    Q_OBJECT
private slots:
    // Every row below that uses the default style sheet depends on the shipped file, so its
    // absence stops the case at once.
    void initTestCase() { QVERIFY(!shippedStyleSheet().isEmpty()); }

    void fetchAddress_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("fetched");
        QTest::newRow("no scheme") << u"www.feed.example/rss"_s << u"http://www.feed.example/rss"_s;
        QTest::newRow("http") << u"http://feed.example/rss"_s << u"http://feed.example/rss"_s;
        QTest::newRow("https") << u"https://feed.example/rss"_s << u"https://feed.example/rss"_s;
        QTest::newRow("capitals") << u"HTTPS://Feed.example/rss"_s << u"HTTPS://Feed.example/rss"_s;
        QTest::newRow("Http") << u"Http://feed.example"_s << u"Http://feed.example"_s;
        QTest::newRow("other scheme") << u"ftp://feed.example"_s << u"http://ftp://feed.example"_s;
        // Stored before addresses were saved with Latin digits.
        QTest::newRow("Persian digits") << u"http://۱۲۷.۰.۰.۱:۸۰/rss"_s << u"http://127.0.0.1:80/rss"_s;
        QTest::newRow("Arabic-Indic digits") << u"feed٣.example"_s << u"http://feed3.example"_s;
    }
    void fetchAddress()
    {
        QFETCH(QString, stored);
        QFETCH(QString, fetched);
        QCOMPARE(FeedFetchAddress(stored), fetched);
    }

    void shortLink_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("shown");
        QTest::newRow("short") << u"http://a.example/x"_s << u"a.example/x"_s;
        QTest::newRow("cut at 25") << u"http://www.news.example/2024/05/long-story"_s
                                   << u"www.news.example/2024/05/"_s;
        QTest::newRow("capitals and inner") << u"HTTP://x.example/?u=http://y"_s << u"x.example/?u=y"_s;
        QTest::newRow("https kept") << u"https://news.example/item/1"_s << u"https://news.example/item"_s;
        QTest::newRow("emoji counts once")
            << u"http://a.example/😀😀😀😀😀😀😀😀😀😀😀😀😀"_s << u"a.example/😀😀😀😀😀😀😀😀😀😀😀😀😀"_s;
        QTest::newRow("emoji at the cut")
            << u"http://abcdefghijklmnopqrstuvwx😀z"_s << u"abcdefghijklmnopqrstuvwx😀"_s;
    }
    void shortLink()
    {
        QFETCH(QString, link);
        QFETCH(QString, shown);
        QCOMPARE(FeedPage::shortLink(link), shown);
    }

    // The whole start page is compared line by line, with empty lines skipped, after checking that
    // it ends with a CRLF after </html>.
    void startPageLines()
    {
        const QString page = FeedPage::startPage();
        QVERIFY(page.endsWith(u"</html>\r\n"_s));
        QCOMPARE(
            page.split(u"\r\n"_s, Qt::SkipEmptyParts),
            QStringList({u"<html>"_s, u"<head>"_s, u"<meta charset=\"utf-8\">"_s,
                         u"<title>خبرخوان کورول</title>"_s,
                         u"<link rel=\"stylesheet\" href=\"rss.css\" type=\"text/css\" />"_s, u"</head>"_s,
                         u"<body><br>"_s, u"<div class=\"tubuh\">"_s, u"<center><h1><u>خبر خوان</u></h1>"_s,
                         u"کورول (ساواندو)<br>"_s, u"</center></div>"_s, u"</body>"_s, u"</html>"_s}));
    }

    // The failure page escapes the reason it is given. It always adds an XML error line saying the
    // document is empty, because there is no feed to transform.
    void fixedPages()
    {
        QCOMPARE(bodyOf(FeedPage::emptyAddressPage()), QStringList{u"<h1>خطا؛ لينک را بررسي کنيد</h1>"_s});
        QCOMPARE(
            bodyOf(FeedPage::fetchFailedPage(u"Host <x> not found"_s)),
            QStringList({u" Error: Host &lt;x&gt; not found<br />"_s, u" XML error: Document is empty"_s}));
        const QString page = FeedPage::emptyAddressPage();
        QVERIFY(page.startsWith(u"<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title>"_s));
        QVERIFY(page.contains(u"</head>\r\n<body>\r\n<div class=\"tubuh\">\r\n"_s));
    }

    // Each row pairs one feed with the body lines the shipped style sheet must produce for it.
    void feeds_data()
    {
        QTest::addColumn<QByteArray>("feed");
        QTest::addColumn<QStringList>("body");

        QTest::newRow("items in order")
            << rss(item("One", "http://a.example/1", "first &lt;i&gt;one&lt;/i&gt;") +
                   item("Two", "https://b.example/2", "second"))
            << channel() +
                   itemLines(u"One"_s, u"http://a.example/1"_s, u"a.example/1"_s, u"first <i>one</i>"_s) +
                   itemLines(u"Two"_s, u"https://b.example/2"_s, u"https://b.example/2"_s, u"second"_s);

        QTest::newRow("item without link keeps the others")
            << rss(item("One", "http://a.example/1", "d1") +
                   "<item><title>Bare</title><description>d2</description></item>" +
                   item("Three", "http://c.example/3", "d3"))
            << channel() + itemLines(u"One"_s, u"http://a.example/1"_s, u"a.example/1"_s, u"d1"_s) +
                   itemLines(u"Bare"_s, {}, {}, u"d2"_s) +
                   itemLines(u"Three"_s, u"http://c.example/3"_s, u"c.example/3"_s, u"d3"_s);

        // An empty link element is treated like a missing one. An item with no title or
        // description gets empty values in its lines.
        QTest::newRow("empty link and missing values")
            << rss(item("Empty", "", "d") + "<item><link>http://x.example/</link></item>")
            << channel() + itemLines(u"Empty"_s, {}, {}, u"d"_s) +
                   itemLines({}, u"http://x.example/"_s, u"x.example/"_s, {});

        // The sequence #%# inside a title, link or description passes through unchanged and does
        // not split a value.
        QTest::newRow("separator inside values")
            << rss(item("A #%# B", "http://a.example/#%#x", "one #%# two") +
                   item("C", "http://c.example/", "d"))
            << channel() +
                   itemLines(u"A #%# B"_s, u"http://a.example/#%#x"_s, u"a.example/#%#x"_s,
                             u"one #%# two"_s) +
                   itemLines(u"C"_s, u"http://c.example/"_s, u"c.example/"_s, u"d"_s);

        // Titles and links are HTML-escaped again, with &, ", < and ' turned into entities. A
        // description is unescaped once and written as markup, attributes included.
        QTest::newRow("title and link escaped, description as markup")
            << rss(item("Tom &amp; \"Jerry\" &lt;b&gt; it's", "http://a.example/?a=1&amp;b=\"2\"",
                        "&lt;p onclick='x'&gt;Hi&lt;/p&gt;"))
            << channel() + itemLines(u"Tom &amp; &quot;Jerry&quot; &lt;b&gt; it&#39;s"_s,
                                     u"http://a.example/?a=1&amp;b=&quot;2&quot;"_s,
                                     u"a.example/?a=1&amp;b=&quot;2&quot;"_s, u"<p onclick='x'>Hi</p>"_s);

        QTest::newRow("cut before escaping")
            << rss(item("T", "http://a.example/" + QByteArray("&amp;").repeated(20), "d"))
            << channel() + itemLines(u"T"_s,
                                     u"http://a.example/&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;"
                                     u"&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;"_s,
                                     u"a.example/&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;"
                                     u"&amp;&amp;&amp;"_s,
                                     u"d"_s);

        // The image's title is escaped in both its title and alt attributes, and the image line
        // goes between the heading and the description.
        QTest::newRow("image line")
            << rss({}, "<image><title>Logo \"x\"</title><url>http://chan.example/l.png</url><width>88</width>"
                       "<height>31</height></image>")
            << QStringList{
                   u"<h1>Chan</h1>"_s,
                   u"<img align=\"left\" vspace=\"10\" hspace=\"10\" title=\"Logo &quot;x&quot;\" "
                   u"src=\"http://chan.example/l.png\" width=\"88\" height=\"31\" alt=\"Logo &quot;x&quot;\" />"_s,
                   u"<span>About <b>us</b></span><br />"_s,
                   u"<span class=\"properti\"><a href=\"http://chan.example/\">Chan</a></span>"_s, u"<hr>"_s};

        // Missing title, width and height still give their attributes, left empty.
        QTest::newRow("image with url only")
            << rss({}, "<image><url>http://chan.example/l.png</url></image>")
            << QStringList{u"<h1>Chan</h1>"_s,
                           u"<img align=\"left\" vspace=\"10\" hspace=\"10\" title=\"\" "
                           u"src=\"http://chan.example/l.png\" width=\"\" height=\"\" alt=\"\" />"_s,
                           u"<span>About <b>us</b></span><br />"_s,
                           u"<span class=\"properti\"><a href=\"http://chan.example/\">Chan</a></span>"_s,
                           u"<hr>"_s};

        // An image whose url is empty produces no image line at all.
        QTest::newRow("image without url")
            << rss({}, "<image><title>Logo</title><url></url></image>") << channel();

        // A channel without values still gives all four lines, with every value empty.
        QTest::newRow("no channel values")
            << QByteArray("<rss version=\"2.0\"><channel></channel></rss>")
            << QStringList{u"<h1></h1>"_s, u"<span></span><br />"_s,
                           u"<span class=\"properti\"><a href=\"\"></a></span>"_s, u"<hr>"_s};

        // A subtitle without a kind is plain text, whatever characters it holds.
        QTest::newRow("atom")
            << AtomSample()
            << QStringList{u"<h1>Atom &amp; co</h1>"_s, u"<span>About &lt;b&gt;us&lt;/b&gt;</span><br />"_s,
                           u"<span class=\"properti\"><a href=\"http://chan.example/\">Atom &amp; co</a></span>"_s,
                           u"<hr>"_s} +
                   itemLines(u"E1"_s, u"http://a.example/1"_s, u"a.example/1"_s, u"s1"_s) +
                   itemLines(u"E2"_s, {}, {}, u"<p>c2</p>"_s);

        // RSS 1.0 items stand outside the channel element, yet they are read as the channel's
        // items.
        QTest::newRow("rss 1.0") << RssOneSample()
                                 << channel() + itemLines(u"R1"_s, u"http://a.example/1"_s, u"a.example/1"_s,
                                                          u"d1"_s);

        // An html title is unescaped and its tags are dropped, leaving text that is then escaped,
        // as in "AT&amp;T news". An xhtml value loses its wrapping div; in content its prefixed
        // elements come out without the prefix and its empty br as <br>. A script element is
        // dropped along with its text. A text-kind summary stays escaped.
        QTest::newRow("atom text kinds")
            << AtomTextKindsSample()
            << QStringList{u"<h1>AT&amp;T news</h1>"_s, u"<span>All <b>about</b> it</span><br />"_s,
                           u"<span class=\"properti\"><a href=\"http://chan.example/\">AT&amp;T news</a></span>"_s,
                           u"<hr>"_s} +
                   itemLines(u"1 &lt; 2 &amp; more"_s, u"http://a.example/1"_s, u"a.example/1"_s,
                             u"Use &lt;b&gt; for bold"_s) +
                   itemLines(u"Big deal"_s, {}, {},
                             u"<p class=\"lead\">One <a href=\"http://a.example/\">link</a><br>two</p>"_s) +
                   itemLines(u"Plain"_s, {}, {}, u"<p>html &amp; more</p>"_s);

        // Elements of other vocabularies inside the feed's own are passed over.
        QTest::newRow("rss in a namespace of its own")
            << QByteArray(
                   "<rss xmlns=\"http://backend.userland.com/rss2\" version=\"2.0\"><channel>"
                   "<title>Chan</title><description>About &lt;b&gt;us&lt;/b&gt;</description>"
                   "<link>http://chan.example/</link>"
                   "<atom:link xmlns:atom=\"http://www.w3.org/2005/Atom\" href=\"http://self.example/\"/>" +
                   item("One", "http://a.example/1", "d1") +
                   "<item><title>Two</title><dc:title xmlns:dc=\"http://purl.org/dc/elements/1.1/\">Other"
                   "</dc:title><link>http://b.example/2</link><description>d2</description></item>"
                   "</channel></rss>")
            << channel() + itemLines(u"One"_s, u"http://a.example/1"_s, u"a.example/1"_s, u"d1"_s) +
                   itemLines(u"Two"_s, u"http://b.example/2"_s, u"b.example/2"_s, u"d2"_s);

        // Text in several scripts, including characters outside the Basic Multilingual Plane,
        // passes through unchanged in both title and description.
        QTest::newRow("utf-8 with emoji and other scripts")
            << rss(item("خبر 😀 Ελληνικά ✓", "http://a.example/1", "متن 🎉 日本語"))
            << channel() + itemLines(u"خبر 😀 Ελληνικά ✓"_s, u"http://a.example/1"_s, u"a.example/1"_s,
                                     u"متن 🎉 日本語"_s);

        // "خبرهاي امروز" in the Arabic Windows code page.
        const QByteArray persianTitle("\xCE\xC8\xD1\xE5\xC7\xED \xC7\xE3\xD1\xE6\xD2");
        // The encoding comes only from the XML declaration here, since no Content-Type is given.
        QTest::newRow("windows-1256")
            << QByteArray("<?xml version=\"1.0\" encoding=\"windows-1256\"?>\n<rss version=\"2.0\"><channel>"
                          "<title>Chan</title><description>About &lt;b&gt;us&lt;/b&gt;</description>"
                          "<link>http://chan.example/</link>" +
                          item(persianTitle, "http://a.example/1", persianTitle) + "</channel></rss>")
            << channel() +
                   itemLines(u"خبرهاي امروز"_s, u"http://a.example/1"_s, u"a.example/1"_s, u"خبرهاي امروز"_s);

        // When a channel has two titles, the later one is shown.
        QTest::newRow("last channel title wins")
            << QByteArray(
                   "<rss><channel><title>First</title><title>Second</title>"
                   "<description>About &lt;b&gt;us&lt;/b&gt;</description><link>http://chan.example/</link>"
                   "</channel></rss>")
            << channel(u"Second"_s);
    }
    // Besides the body, every page must open with the same head and close with the div, body and
    // html ends.
    void feeds()
    {
        QFETCH(QByteArray, feed);
        QFETCH(QStringList, body);
        const QString page = pageOf(feed);
        QCOMPARE(bodyOf(page), body);
        QVERIFY(page.startsWith(u"<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"_s));
        QVERIFY(page.endsWith(u"</div>\r\n</body>\r\n</html>\r\n"_s));
    }

    // Each row must decode to the same title. A byte-order mark comes before the declared
    // encoding, and the declared encoding comes before the answer's charset. The charset parameter
    // is matched in any case, quoted or not, with or without a space. A missing or unknown charset
    // falls back to UTF-8.
    void charsets_data()
    {
        QTest::addColumn<QString>("contentType");
        QTest::addColumn<QByteArray>("feed");
        const QByteArray windows1256("\xCE\xC8\xD1\xE5\xC7\xED \xC7\xE3\xD1\xE6\xD2");
        const QByteArray utf8 = u"خبرهاي امروز"_s.toUtf8();
        const auto feed = [](const QByteArray &start, const QByteArray &title) -> QByteArray {
            return start + "<rss><channel><title>" + title + "</title></channel></rss>";
        };
        QTest::newRow("charset of the answer only")
            << u"text/xml; charset=windows-1256"_s << feed({}, windows1256);
        QTest::newRow("quoted, in capitals")
            << u"application/rss+xml; Charset=\"WINDOWS-1256\""_s << feed({}, windows1256);
        QTest::newRow("declaration without encoding")
            << u"text/xml;charset=windows-1256"_s << feed("<?xml version=\"1.0\"?>", windows1256);
        QTest::newRow("declared encoding wins") << u"text/xml; charset=windows-1256"_s
                                                << feed("<?xml version=\"1.0\" encoding=\"utf-8\"?>", utf8);
        QTest::newRow("byte-order mark wins")
            << u"text/xml; charset=windows-1256"_s << feed("\xEF\xBB\xBF", utf8);
        QTest::newRow("no charset") << u"text/xml"_s << feed({}, utf8);
        QTest::newRow("unknown charset") << u"text/xml; charset=no-such-set"_s << feed({}, utf8);
    }
    void charsets()
    {
        QFETCH(QString, contentType);
        QFETCH(QByteArray, feed);
        const QStringList body = bodyOf(pageOf(feed, shippedStyleSheet(), contentType));
        QCOMPARE(body.value(0), u"<h1>خبرهاي امروز</h1>"_s);
    }

    // At most FeedPage::MostItems items are shown. A closing line then gives the count left out in
    // Persian digits, with a group separator for 1234. Empty items count toward the total as well.
    void showsTheFirstItemsAndTellsHowManyAreLeftOut_data()
    {
        QTest::addColumn<QByteArray>("feed");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("leftOut"); // in the last line; empty when there is no such line
        const int most = FeedPage::MostItems;
        const auto items = [](int count, const QByteArray &description = "d") {
            QByteArray all;
            for (int i = 0; i < count; ++i)
                all += item("T" + QByteArray::number(i), "http://a.example/" + QByteArray::number(i),
                            description);
            return all;
        };
        QTest::newRow("as many as shown") << rss(items(most)) << most << QString();
        QTest::newRow("two more") << rss(items(most + 2)) << most << u"۲"_s;
        QTest::newRow("empty items") << QByteArray("<rss><channel>" +
                                                   QByteArray("<item/>").repeated(most + 1234) +
                                                   "</channel></rss>")
                                     << most << u"۱٬۲۳۴"_s;
        QByteArray entries;
        for (int i = 0; i < most + 3; ++i)
            entries += "<entry><title>E</title><summary>s</summary></entry>";
        QTest::newRow("atom") << QByteArray("<feed xmlns=\"http://www.w3.org/2005/Atom\">" + entries +
                                            "</feed>")
                              << most << u"۳"_s;
        QTest::newRow("rss 1.0")
            << QByteArray("<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" "
                          "xmlns=\"http://purl.org/rss/1.0/\"><channel><title>C</title></channel>" +
                          QByteArray("<item><title>R</title></item>").repeated(most + 1) + "</rdf:RDF>")
            << most << u"۱"_s;
        // Items past the page's length are left out with the rest.
        const QByteArray big(FeedPage::MostPageLength * 3 / 8, 'x');
        // Each description is 3/8 of MostPageLength. Two items take 6/8 and fit, but a third would
        // reach 9/8, so 2 items are shown and the other 3 of the 5 are counted as left out.
        QTest::newRow("long items") << rss(items(5, big)) << 2 << u"۳"_s;
    }
    void showsTheFirstItemsAndTellsHowManyAreLeftOut()
    {
        QFETCH(QByteArray, feed);
        QFETCH(int, shown);
        QFETCH(QString, leftOut);
        const QString page = pageOf(feed);
        // The page may pass MostPageLength by at most 4096 characters, which leaves room for its
        // fixed head, tail and closing line.
        QVERIFY(page.size() <= FeedPage::MostPageLength + 4096);
        const QStringList body = bodyOf(page);
        // Each item shown writes exactly one description div, so counting those divs counts the
        // items.
        QCOMPARE(body.filter(u"<div class=\"deskripsi\">"_s).size(), shown);
        const QString lastLine =
            u"<p class=\"properti\">"_s + leftOut + u" خبر ديگر اين خبرنامه در اين صفحه نيامده است.</p>"_s;
        // When nothing is left out, the body must not end with a closing line of that kind.
        if (leftOut.isEmpty())
            QVERIFY(!body.last().startsWith(u"<p class=\"properti\">"_s));
        else
            QCOMPARE(body.last(), lastLine);
    }

    // The title holds MostValueLength + 10 escaped ampersands, which become that many "&"
    // characters once parsed. It is cut to MostValueLength, "…" is appended, and only then is it
    // escaped. The channel's description, MostPageLength / 2 + 1 characters long, comes out empty,
    // while the item's short description "d" stays.
    void longValuesAreBounded()
    {
        const QByteArray title = QByteArray("&amp;").repeated(FeedPage::MostValueLength + 10);
        const QByteArray link = "http://a.example/" + QByteArray(FeedPage::MostValueLength, 'x');
        const QByteArray feed = "<rss><channel><title>" + title + "</title><description>" +
                                QByteArray(FeedPage::MostPageLength / 2 + 1, 'd') + "</description><link>" +
                                link + "</link>" + item(title, link, "d") + "</channel></rss>";
        const QString shownTitle = u"&amp;"_s.repeated(FeedPage::MostValueLength) + u"…"_s;
        // A cut address would lead elsewhere: it is left out.
        QCOMPARE(bodyOf(pageOf(feed)),
                 QStringList({u"<h1>"_s + shownTitle + u"</h1>"_s, u"<span></span><br />"_s,
                              u"<span class=\"properti\"><a href=\"\">"_s + shownTitle + u"</a></span>"_s,
                              u"<hr>"_s}) +
                     itemLines(shownTitle, {}, {}, u"d"_s));
    }

    // An empty feedError means the feed itself was read. outputError is always checked against the
    // last body line.
    void refusals_data()
    {
        QTest::addColumn<QByteArray>("feed");
        QTest::addColumn<QByteArray>("styleSheet");
        QTest::addColumn<QString>("feedError");   // part of the " Error: " line; empty: no such line
        QTest::addColumn<QString>("outputError"); // part of the " XML error: " line

        const QByteArray good = rss(item("One", "http://a.example/1", "d"));
        // A tag closed out of order, and input that is not XML at all, both fail while reading the
        // feed. The style sheet then has nothing to work on.
        QTest::newRow("malformed") << QByteArray("<rss><channel><title>x</channel></rss>")
                                   << shippedStyleSheet() << u"tag"_s << u"Document is empty"_s;
        QTest::newRow("not xml at all") << QByteArray("<html><body>Not a feed") << shippedStyleSheet()
                                        << u"Premature end of data"_s << u"Document is empty"_s;
        // Any entity declaration in the document type is refused, whether it points to a file or
        // is a parameter entity pointing to a network address. Nothing is fetched and nothing is
        // transformed.
        QTest::newRow("outside entity")
            << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                          "<rss><channel><title>&x;</title></channel></rss>")
            << shippedStyleSheet() << u"Entity declarations are not accepted"_s << u"Document is empty"_s;
        QTest::newRow("parameter entity")
            << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY % p SYSTEM "
                          "\"http://127.0.0.1:9/x.dtd\"> %p;]>"
                          "<rss><channel><title>t</title></channel></rss>")
            << shippedStyleSheet() << u"Entity declarations are not accepted"_s << u"Document is empty"_s;
        // A well-formed document without a feed root is read without error, but the output line
        // says it is not RSS or Atom.
        QTest::newRow("not a feed") << QByteArray("<html><body>Welcome</body></html>") << shippedStyleSheet()
                                    << QString() << u"اين سند خبرنامه (RSS يا Atom) نيست"_s;
        // Faults in the style sheet itself are reported with the "Style sheet:" prefix.
        QTest::newRow("style sheet missing")
            << good << QByteArray() << QString() << u"Style sheet: Document is empty"_s;
        QTest::newRow("style sheet not xml")
            << good << QByteArray("not a style sheet") << QString() << u"Style sheet: Start tag expected"_s;
        QTest::newRow("not a style sheet")
            << good << QByteArray("<nothing/>") << QString() << u"not a stylesheet"_s;
        // A message that stops the transform is reported in its own words, escaped for the page.
        QTest::newRow("style sheet stops")
            << good
            << QByteArray(
                   "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                   "<xsl:template match=\"/\"><xsl:message terminate=\"yes\">Stopped "
                   "&lt;here&gt;</xsl:message>"
                   "</xsl:template></xsl:stylesheet>")
            << QString() << u"Stopped &lt;here&gt;"_s;
        // A document() call to a local file is refused, and the message names the address that was
        // refused.
        QTest::newRow("style sheet reads a file")
            << good
            << QByteArray(
                   "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                   "<xsl:template match=\"/\"><rss><channel><title>"
                   "<xsl:value-of select=\"document('file:///etc/hostname')\"/>"
                   "</title></channel></rss></xsl:template></xsl:stylesheet>")
            << QString() << u"file:///etc/hostname refused"_s;
        // The style sheet's text output "<rss>" is parsed again as XML and fails as incomplete, so
        // the builder requires well-formed output.
        QTest::newRow("output not well-formed")
            << good
            << QByteArray(
                   "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                   "<xsl:output method=\"text\"/><xsl:template match=\"/\">&lt;rss&gt;"
                   "</xsl:template></xsl:stylesheet>")
            << QString() << u"Premature end of data"_s;
    }
    // A refusal leaves only the one or two error lines in the body.
    void refusals()
    {
        QFETCH(QByteArray, feed);
        QFETCH(QByteArray, styleSheet);
        QFETCH(QString, feedError);
        QFETCH(QString, outputError);
        const QStringList body = bodyOf(pageOf(feed, styleSheet));
        QCOMPARE(body.size(), feedError.isEmpty() ? 1 : 2);
        if (!feedError.isEmpty()) {
            QVERIFY2(body.first().startsWith(u" Error: "_s) && body.first().endsWith(u"<br />"_s),
                     qPrintable(body.first()));
            QVERIFY2(body.first().contains(feedError, Qt::CaseInsensitive), qPrintable(body.first()));
        }
        QVERIFY2(body.last().startsWith(u" XML error: "_s), qPrintable(body.last()));
        QVERIFY2(body.last().contains(outputError, Qt::CaseInsensitive), qPrintable(body.last()));
        // Only a feed that could not be read leaves nothing for the style sheet's output.
        if (!outputError.contains(u"Document is empty"_s))
            QVERIFY2(!body.last().contains(u"Document is empty"_s), qPrintable(body.last()));
    }

    // Each of a1 to a9 repeats the one before it ten times, and a0 holds ten "lol", so expanding
    // a9 would give 10^10 of them. The page must stay under 2000 characters and hold no "lol", so
    // the declarations are refused before any expansion.
    void entityExpansionIsRefusedAtOnce()
    {
        QByteArray declarations = "<!ENTITY a0 \"lol lol lol lol lol lol lol lol lol lol\">";
        for (int i = 1; i < 10; ++i) {
            QByteArray previous = "&a" + QByteArray::number(i - 1) + ";";
            declarations += "<!ENTITY a" + QByteArray::number(i) + " \"" + previous.repeated(10) + "\">";
        }
        const QByteArray feed = "<?xml version=\"1.0\"?><!DOCTYPE rss [" + declarations +
                                "]><rss><channel><title>&a9;</title></channel></rss>";
        const QString page = pageOf(feed);
        QVERIFY(page.size() < 2000);
        QVERIFY(!page.contains(u"lol"_s));
        QVERIFY(page.contains(u"Entity declarations are not accepted"_s));
    }
};

KORVEL_TEST_MAIN(tst_FeedPage)
#include "tst_FeedPage.moc"

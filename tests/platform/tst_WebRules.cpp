/*
 * Checks JudgeNavigation and MayRequest against two WebRules setups. One shows a single local page
 * and may read two named files; the other shows any https page of one host and hands everything
 * else out. Each navigation case gives a URL, a navigation type and whether the load is in the
 * main frame, and expects Show, HandOut or Refuse. The request cases use only the local-page
 * rules.
 */
#include "TestEnvironment.h"
#include "web/WebRules.h"

using namespace Qt::StringLiterals;

// Declaring both enums as meta-types lets them be used as QTest data columns.
Q_DECLARE_METATYPE(NavigationVerdict)
Q_DECLARE_METATYPE(QWebEnginePage::NavigationType)

namespace {

// A view that shows one local page, as the feed reader does.
WebRules pageRules()
{
    // handOut is left as WebRules sets it. With these rules clicked links are handed out, while
    // refreshes, redirects and frames are refused.
    WebRules rules;
    rules.showsInView = [](const QUrl &url) { return url == QUrl::fromLocalFile(u"/program/rss.htm"_s); };
    rules.readableFiles = {u"/program/rss.htm"_s, u"/program/rss.css"_s};
    return rules;
}

// A view that shows one https host, as the advert page does.
WebRules hostRules()
{
    WebRules rules;
    rules.showsInView = [](const QUrl &url) {
        return url.scheme() == u"https"_s && url.host() == u"maker.example"_s;
    };
    // With Everything, links, redirects and script moves away from the host are all handed out.
    rules.handOut = WebRules::HandOut::Everything;
    return rules;
}

} // namespace

// Which navigations a contained view loads, hands to the desktop browser or stops, and
// which requests its pages may make.
class tst_WebRules : public QObject
{
    Q_OBJECT
private slots:
    void navigations_data()
    {
        QTest::addColumn<bool>("advert"); // the host rules, else the page rules
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<QWebEnginePage::NavigationType>("type");
        QTest::addColumn<bool>("mainFrame");
        QTest::addColumn<NavigationVerdict>("verdict");

        using P = QWebEnginePage;
        const auto show = NavigationVerdict::Show;
        const auto out = NavigationVerdict::HandOut;
        const auto refuse = NavigationVerdict::Refuse;
        const QUrl page = QUrl::fromLocalFile(u"/program/rss.htm"_s);
        const QUrl other = QUrl(u"https://news.example/story"_s);

        QTest::newRow("page: its own file") << false << page << P::NavigationTypeTyped << true << show;
        QTest::newRow("page: its own file again") << false << page << P::NavigationTypeReload << true << show;
        QTest::newRow("page: blank") << false << QUrl(u"about:blank"_s) << P::NavigationTypeOther << true
                                     << show;
        // The same data URL is shown when the program loads it (Typed) but refused when the page
        // clicks its way to it, so the navigation type decides.
        QTest::newRow("page: inline page of the program")
            << false << QUrl(u"data:text/html,x"_s) << P::NavigationTypeTyped << true << show;
        QTest::newRow("page: inline page of the page")
            << false << QUrl(u"data:text/html,x"_s) << P::NavigationTypeLinkClicked << true << refuse;
        QTest::newRow("page: clicked link") << false << other << P::NavigationTypeLinkClicked << true << out;
        QTest::newRow("page: clicked http link")
            << false << QUrl(u"http://news.example/"_s) << P::NavigationTypeLinkClicked << true << out;
        // The same outside URL that a click hands out is refused when it arrives as Other, as a
        // redirect or in a subframe.
        QTest::newRow("page: refresh tag") << false << other << P::NavigationTypeOther << true << refuse;
        QTest::newRow("page: redirect") << false << other << P::NavigationTypeRedirect << true << refuse;
        QTest::newRow("page: frame") << false << other << P::NavigationTypeLinkClicked << false << refuse;
        // File, mailto and javascript URLs are refused even when clicked in the main frame.
        QTest::newRow("page: other file")
            << false << QUrl(u"file:///etc/passwd"_s) << P::NavigationTypeLinkClicked << true << refuse;
        QTest::newRow("page: mail link")
            << false << QUrl(u"mailto:a@b.example"_s) << P::NavigationTypeLinkClicked << true << refuse;
        QTest::newRow("page: script link")
            << false << QUrl(u"javascript:alert(1)"_s) << P::NavigationTypeLinkClicked << true << refuse;
        // A typed load of a URL the view does not show is refused rather than handed out.
        QTest::newRow("page: program loads elsewhere")
            << false << other << P::NavigationTypeTyped << true << refuse;

        const QUrl advert(u"https://maker.example/uploads/adv/korvel.html"_s);
        QTest::newRow("advert: the advert") << true << advert << P::NavigationTypeTyped << true << show;
        // MAKER.example still counts as the shown host, since QUrl keeps host names in lower case.
        QTest::newRow("advert: its own host") << true << QUrl(u"https://MAKER.example/more.html"_s)
                                              << P::NavigationTypeLinkClicked << true << show;
        // showsInView requires https, so the same host over http is handed out rather than shown.
        QTest::newRow("advert: own host over http") << true << QUrl(u"http://maker.example/more.html"_s)
                                                    << P::NavigationTypeLinkClicked << true << out;
        QTest::newRow("advert: link away") << true << other << P::NavigationTypeLinkClicked << true << out;
        QTest::newRow("advert: redirect away") << true << other << P::NavigationTypeRedirect << true << out;
        QTest::newRow("advert: script moves away") << true << other << P::NavigationTypeOther << true << out;
        // A subframe is refused when it comes from elsewhere but shown when it comes from the
        // advert's own host.
        QTest::newRow("advert: frame from elsewhere")
            << true << other << P::NavigationTypeOther << false << refuse;
        QTest::newRow("advert: frame of its host")
            << true << QUrl(u"https://maker.example/frame.html"_s) << P::NavigationTypeOther << false << show;
        // Even with Everything handed out, a local file is refused.
        QTest::newRow("advert: local file")
            << true << QUrl(u"file:///etc/passwd"_s) << P::NavigationTypeLinkClicked << true << refuse;
    }
    void navigations()
    {
        QFETCH(bool, advert);
        QFETCH(QUrl, url);
        QFETCH(QWebEnginePage::NavigationType, type);
        QFETCH(bool, mainFrame);
        QFETCH(NavigationVerdict, verdict);
        // The advert column picks the rules for each row.
        QCOMPARE(JudgeNavigation(advert ? hostRules() : pageRules(), url, type, mainFrame), verdict);
    }

    // Of the file URLs, only the two listed files may be requested. Remote https and http requests
    // are allowed; ftp and qrc requests are refused.
    void requests_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("the page") << QUrl::fromLocalFile(u"/program/rss.htm"_s) << true;
        QTest::newRow("its style sheet") << QUrl::fromLocalFile(u"/program/rss.css"_s) << true;
        QTest::newRow("another file") << QUrl(u"file:///etc/passwd"_s) << false;
        // A file in the same folder that is not listed is refused.
        QTest::newRow("a file beside it") << QUrl::fromLocalFile(u"/program/KVDB.mdb"_s) << false;
        // A path that climbs out through ".." is refused.
        QTest::newRow("climbing out") << QUrl(u"file:///program/../etc/passwd"_s) << false;
        QTest::newRow("remote picture") << QUrl(u"https://news.example/p.png"_s) << true;
        QTest::newRow("plain http") << QUrl(u"http://news.example/p.png"_s) << true;
        QTest::newRow("ftp") << QUrl(u"ftp://news.example/p.png"_s) << false;
        QTest::newRow("resource") << QUrl(u"qrc:/icons/1.svg"_s) << false;
    }
    void requests()
    {
        QFETCH(QUrl, url);
        QFETCH(bool, allowed);
        QCOMPARE(MayRequest(pageRules(), url), allowed);
    }
};

KORVEL_TEST_MAIN(tst_WebRules)
#include "tst_WebRules.moc"

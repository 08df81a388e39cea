// korvel-test: display
// korvel-test: timeout 180
// korvel-test: web-engine
#include "Draining.h"
#include "LocalHttpServer.h"
#include "PageScripts.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "TestProgramFolder.h"
#include "UrlRecorder.h"
#include "core/OnlineState.h"
#include "settings/AppSettings.h"
#include "sites/Main_Page.h"

#include <QSettings>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

using namespace Qt::StringLiterals;

namespace {

// The maker's host as the tests name it; nothing answers there.
const QString MakerHost = u"127.0.0.1:9"_s;
const QUrl Advert(u"https://127.0.0.1:9/uploads/adv/korvel.html"_s);

} // namespace

// The main window's advert page stays on the maker's host: whatever leaves it opens in the
// desktop browser, not in the window.
class tst_AdvertPage : public QObject
{
    Q_OBJECT
private slots:
    void linksAwayGoToTheBrowser_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("link") << QString();
        QTest::newRow("new window") << u"_blank"_s;
    }
    void linksAwayGoToTheBrowser()
    {
        QFETCH(QString, target);
        TestProgramFolder folder;
        QSettings(QSettings::NativeFormat, QSettings::UserScope, u"Korvel"_s, u"kvsf"_s).clear();
        AppSettings::setValue(AppSettings::MakerHost, MakerHost);
        ForceOnlineState(true);
        LocalHttpServer elsewhere;
        UrlRecorder links;
        Main_Page window;
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, PatienceMs));
        auto *advert = window.findChild<QWebEngineView *>(u"WebBrowser1"_s);
        QVERIFY(advert);
        QTRY_VERIFY(!window.findChild<QTimer *>(u"Timer4"_s)->isActive());
        QTRY_VERIFY(advert->isVisible());
        QCOMPARE(advert->url(), Advert);

        // The advert as the maker's host would serve it.
        QSignalSpy loaded(advert, &QWebEngineView::loadFinished);
        const QString away = elsewhere.url(u"/elsewhere"_s);
        advert->setHtml(u"<html><body style='margin:0'><a id='go' href='%1' target='%2' style='display:block;"
                        u"width:100%;height:60px'>away</a></body></html>"_s.arg(away, target),
                        Advert);
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty() && loaded.last().first().toBool(), PatienceMs);
        const QPoint at = CentreOfElement(advert, u"#go"_s);
        QVERIFY(!at.isNull());

        QWidget *surface = advert->focusProxy() ? advert->focusProxy() : advert;
        QTest::mouseMove(surface, at);
        QTest::mousePress(surface, Qt::LeftButton, {}, at);
        QTest::mouseRelease(surface, Qt::LeftButton, {}, at, 50);

        QTRY_COMPARE(links.urls(), QList<QUrl>{QUrl(away)});
        // The page has gone on past the click when it answers a script; what the click set off
        // in the window has run then too.
        QVERIFY(EvaluateInPage(advert, u"true"_s).toBool());
        DrainPostedEvents();
        QCOMPARE(advert->url(), Advert);
        QVERIFY(elsewhere.requests().isEmpty());
        ForceOnlineState(false);
    }
};

KORVEL_TEST_MAIN(tst_AdvertPage)
#include "tst_AdvertPage.moc"

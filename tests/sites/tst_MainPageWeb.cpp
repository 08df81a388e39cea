// korvel-test: display
// korvel-test: timeout 180
// korvel-test: web-engine
#include "Draining.h"
#include "PageScripts.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "TestProgramFolder.h"
#include "core/OnlineState.h"
#include "settings/AppSettings.h"
#include "sites/Main_Page.h"
#include "web/ContainedWebView.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QTableView>
#include <QTimer>
#include <QWebEngineView>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Right-clicks in the middle of a loaded page: whether a context menu opened, nothing when the
// page never took the click. The page has
// taken the click once its own "contextmenu" event has come; a menu for it has been asked of
// the view before the page answers the script after that, and the view opens it at once.
std::optional<bool> contextMenuOpens(QWebEngineView &view)
{
    if (!QTest::qWaitFor([&view] { return PageHasDrawn(&view); }, PatienceMs))
        return std::nullopt;
    EvaluateInPage(&view, u"document.addEventListener('contextmenu', function() {"
                          u"  window.korvelMenuAsked = true; }); true"_s);
    QWidget *surface = view.focusProxy() ? view.focusProxy() : &view;
    const QPoint centre = surface->rect().center();
    QTest::mousePress(surface, Qt::RightButton, {}, centre);
    QTest::mouseRelease(surface, Qt::RightButton, {}, centre);
    if (!QTest::qWaitFor(
            [&view] { return EvaluateInPage(&view, u"window.korvelMenuAsked === true"_s).toBool(); },
            PatienceMs))
        return std::nullopt;
    EvaluateInPage(&view, u"true"_s);
    DrainPostedEvents();
    const bool opened = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (auto *menu = QApplication::activePopupWidget())
        menu->close();
    return opened;
}

bool loadPage(QWebEngineView &view)
{
    QSignalSpy loaded(&view, &QWebEngineView::loadFinished);
    view.setHtml(u"<html><body style='height:400px'><p>advert</p></body></html>"_s);
    return loaded.wait(PatienceMs) && loaded.constFirst().constFirst().toBool();
}

} // namespace

// The embedded pages run for real under a display: the advert of the main window, and the
// context menu that no embedded page shows.
class tst_MainPageWeb : public QObject
{
    Q_OBJECT
private slots:
    void aPlainViewShowsItsPageMenu()
    {
        // Shows that the checks below can see a menu at all.
        QWebEngineView view;
        view.resize(300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view, PatienceMs));
        QVERIFY(loadPage(view));
        QCOMPARE(contextMenuOpens(view), std::optional<bool>(true));
    }

    void anEmbeddedPageShowsNoMenu()
    {
        ContainedWebView view(WebRules{});
        view.resize(300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view, PatienceMs));
        QVERIFY(loadPage(view));
        QCOMPARE(contextMenuOpens(view), std::optional<bool>(false));
    }

    void onlineShowsTheAdvertAndKeepsTheListMenu()
    {
        TestProgramFolder folder;
        TestDatabase rows;
        rows.addTitled(u"row"_s);
        QSettings(QSettings::NativeFormat, QSettings::UserScope, u"Korvel"_s, u"kvsf"_s).clear();
        AppSettings::setValue(AppSettings::MakerHost, u"127.0.0.1:9"_s);
        ForceOnlineState(true);
        Main_Page window;
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, PatienceMs));
        QCOMPARE(window.Label1->text(), u"True"_s);
        QCOMPARE(window.VSG->height(), 5900 / 15);
        QCOMPARE(window.findChild<QWidget *>(u"QuickBox"_s)->y(), 4440 / 15);
        auto *browser = window.findChild<QWebEngineView *>(u"WebBrowser1"_s);
        QVERIFY(browser);
        QTRY_VERIFY(!window.findChild<QTimer *>(u"Timer4"_s)->isActive());
        QTRY_VERIFY(browser->isVisible());
        QCOMPARE(browser->url(), QUrl(u"https://127.0.0.1:9/uploads/adv/korvel.html"_s));
        QTRY_COMPARE(window.focusWidget(), window.Text1);

        // The advert shows no menu of its own; the grid's own right-button menu opens.
        QVERIFY(loadPage(*browser));
        QCOMPARE(contextMenuOpens(*browser), std::optional<bool>(false));
        auto *menu = window.findChild<QMenu *>(u"Menu"_s);
        QVERIFY(menu);
        QTest::mousePress(window.VSG->viewport(), Qt::RightButton, {}, QPoint(60, 10));
        QTRY_VERIFY(menu->isVisible());
        menu->close();
        ForceOnlineState(false);
    }
};

KORVEL_TEST_MAIN(tst_MainPageWeb)
#include "tst_MainPageWeb.moc"

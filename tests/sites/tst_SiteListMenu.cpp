/*
 * Tests the site list's right-click menu: the order and state of its items, that a right click
 * makes the pointed row current before an item acts on it, that deleting through it asks once and
 * then lists every site again, and that an empty list opens no menu. Each test builds a Fixture.
 * The Fixture fills a fresh database before it creates the window double, so the window reads
 * those sites when it is made. The commands and the menu are parented to the window and are
 * destroyed with it.
 */
#include "ModalAnswerer.h"
#include "SiteListDouble.h"
#include "TestEnvironment.h"
#include "TestProgramFolder.h"
#include "UrlRecorder.h"
#include "sites/MainCommands.h"
#include "sites/SiteListMenu.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The main window stand-in with its pop-up menu, on a fresh database holding four sites
// (newest first: dora, kali, bob, Alice); three of them match the search text "ali".
struct Fixture
{
    // Declared before window, so it is destroyed after the window and its children.
    TestProgramFolder folder;
    std::unique_ptr<SiteListDouble> window;
    // Owned by the window through the Qt parent passed in the constructor, so these pointers are
    // never deleted here.
    MainCommands *commands = nullptr;
    SiteListMenu *menu = nullptr;

    // Passing false gives an empty database, which the item-order and empty-list tests use.
    Fixture(bool withSites = true)
    {
        if (withSites) {
            // Added oldest first, and the list shows newest first, so rows 0 to 3 are dora, kali,
            // bob and Alice.
            AddSite(u"Alice"_s, u"alice.example"_s);
            AddSite(u"bob"_s, u"bob-ali.example"_s);
            AddSite(u"kali"_s, u"kali.example"_s);
            AddSite(u"dora"_s, u"dora.example"_s);
        }
        window = std::make_unique<SiteListDouble>();
        commands = new MainCommands(*window, window.get());
        menu = new SiteListMenu(*window, *commands, window.get());
        // The window has to be shown for the simulated clicks below to reach the grid and the
        // menu.
        window->show();
    }

    void rightClickRow(int row)
    {
        // The click point is the row's centre in the grid viewport's coordinates, which is where
        // the menu is opened from.
        QTest::mouseClick(window->VSG->viewport(), Qt::RightButton, {}, window->rowCentre(row));
    }
    void choose(QAction *item)
    {
        // The menu must already be open from rightClickRow; the item is clicked at the centre of
        // its own geometry, as a user would click it.
        QVERIFY(menu->isVisible());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    }
};

} // namespace

class tst_SiteListMenu : public QObject
{
    Q_OBJECT

private slots:
    void itemsStandInTheirOrder();
    void rightClickActsOnThePointedRow_data();
    void rightClickActsOnThePointedRow();
    void deleteThroughTheMenuShowsTheWholeList_data();
    void deleteThroughTheMenuShowsTheWholeList();
    void emptyListOpensNoMenu();
};

void tst_SiteListMenu::itemsStandInTheirOrder()
{
    Fixture f(false);
    QCOMPARE(f.menu->objectName(), u"Menu"_s);
    QStringList shown;
    for (QAction *item : f.menu->actions()) {
        // Each item becomes name:text, and a separator becomes name:-, so one comparison checks
        // the names, the texts, the order and where the separators fall.
        shown << item->objectName() + u':' + (item->isSeparator() ? u"-"_s : item->text());
        QVERIFY(item->isEnabled());
        QVERIFY(!item->isCheckable());
    }
    QCOMPARE(shown,
             (QStringList{u"M_Show:نمايش"_s, u"a1:-"_s, u"M_Edit:ويرايش"_s, u"M_Delete:حذف"_s, u"a2:-"_s,
                          u"M_Print:چاپ"_s, u"a3:-"_s, u"M_Intro:ارسال"_s, u"M_Call:تماس"_s}));
}

void tst_SiteListMenu::rightClickActsOnThePointedRow_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("address");
    // Row 0 is dora, the newest site; row 2 is bob, whose address is bob-ali.example.
    QTest::newRow("top row") << 0 << u"http://dora.example"_s;
    QTest::newRow("third row") << 2 << u"http://bob-ali.example"_s;
}

void tst_SiteListMenu::rightClickActsOnThePointedRow()
{
    QFETCH(int, row);
    QFETCH(QString, address);
    Fixture f;
    // Row 3 (Alice) is selected first, so the test shows that the right click moves the current
    // row rather than acting on the earlier selection.
    f.window->selectRow(3);
    UrlRecorder urls;

    f.rightClickRow(row);
    QCOMPARE(f.window->VSG->currentIndex().row(), row);
    f.choose(f.menu->M_Show);

    QCOMPARE(urls.urls().size(), 1);
    QCOMPARE(urls.urls().at(0).toString(), address);
}

void tst_SiteListMenu::deleteThroughTheMenuShowsTheWholeList_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QStringList>("shown");
    // The pointed row is bob, so only bob disappears; the expected list is the whole list, not the
    // search result.
    QTest::newRow("yes deletes the pointed row only")
        << QMessageBox::Yes << QStringList{u"dora"_s, u"kali"_s, u"Alice"_s};
    QTest::newRow("no deletes nothing")
        << QMessageBox::No << QStringList{u"dora"_s, u"kali"_s, u"bob"_s, u"Alice"_s};
}

void tst_SiteListMenu::deleteThroughTheMenuShowsTheWholeList()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QStringList, shown);
    Fixture f;
    // "ali" leaves kali, bob and Alice; bob matches only through its address, bob-ali.example.
    f.window->Text1->setText(u"ali"_s);
    f.window->applySearch();
    QCOMPARE(f.window->shownTitles(), (QStringList{u"kali"_s, u"bob"_s, u"Alice"_s}));
    // Focus starts on the grid, so the last check shows that focus moves to the search box.
    f.window->VSG->setFocus();
    ModalAnswerer boxes;
    // Answers the next message box with the given button and records every box that it sees.
    boxes.answer(answer);

    f.rightClickRow(1); // bob
    f.choose(f.menu->M_Delete);

    QCOMPARE(boxes.seen().size(), 1);
    QCOMPARE(boxes.seen().at(0).text, u" آيا مي خواهيد اين سايت را حذف کنيد ؟"_s);
    // SiteCount reads the database, so it shows whether the delete happened regardless of what the
    // list shows.
    QCOMPARE(SiteCount(), qint64(shown.size()));
    // Unlike the ribbon's delete, the menu's leaves the whole list while the box keeps its text.
    QCOMPARE(f.window->shownTitles(), shown);
    QCOMPARE(f.window->Text1->text(), u"ali"_s);
    // Label4 shows how many rows are listed, here the full count after the delete.
    QCOMPARE(f.window->Label4->text(), QString::number(shown.size()));
    QCOMPARE(f.window->focusWidget(), f.window->Text1);
}

void tst_SiteListMenu::emptyListOpensNoMenu()
{
    Fixture f(false);
    // With no rows, a right click at (20, 20) points at nothing, so the menu must stay closed.
    QTest::mouseClick(f.window->VSG->viewport(), Qt::RightButton, {}, QPoint(20, 20));
    QVERIFY(!f.menu->isVisible());
}

KORVEL_TEST_MAIN(tst_SiteListMenu)
#include "tst_SiteListMenu.moc"

/*
 * Exercises RibbonBar through a shown window that RibbonWindow builds. Controls are added by id to
 * group, tab-row, quick-access and application-menu collections, and the tests reach the resulting
 * QToolButtons and menu QActions through their "commandId" property. Each slot builds its own
 * window, so no state carries over between tests. The tests check that every place raises execute
 * with its own RibbonControl, and that captions and image-list icons appear by key even when the
 * pictures arrive later. They also check that collapsing keeps the ribbon's and the lower widget's
 * geometry, and that positions follow a right-to-left layout.
 */
#include "TestEnvironment.h"
#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonControl.h"
#include "ribbon/RibbonControls.h"
#include "ribbon/RibbonGroup.h"
#include "ribbon/RibbonImageList.h"
#include "ribbon/RibbonTab.h"

#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Fills a 32×32 pixmap with one colour, so a test can tell which image-list entry reached a widget
// by sampling any pixel; for example, the centre pixel (16,16) of key 1 reads back as green.
QIcon solidIcon(Qt::GlobalColor colour)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// Searches every depth below area for QToolButtons whose "commandId" property equals id. An id
// used in two button places yields two entries, in findChildren order.
QList<QToolButton *> buttonsFor(const QWidget *area, int id)
{
    QList<QToolButton *> found;
    for (QToolButton *button : area->findChildren<QToolButton *>()) {
        if (button->property("commandId").toInt() == id)
            found.append(button);
    }
    return found;
}

// A ribbon with an application menu, one tab of two groups, a tab-row button and two
// quick buttons, shown in a window with a widget under it.
struct RibbonWindow
{
    QWidget window;
    RibbonImageList images;
    // Both the ribbon and the label are children of window, so the window owns and deletes them.
    RibbonBar *ribbon = new RibbonBar(&window);
    QLabel *below = new QLabel(u"list"_s, &window);

    // Ids 14 and 808 each appear in two places: 14 in the application menu and the second group,
    // 808 in the menu and the quick row. Ids 2 and 900 have no picture in the image list.
    RibbonWindow()
    {
        images.add(1, solidIcon(Qt::green));
        images.add(14, solidIcon(Qt::gray));
        images.add(808, solidIcon(Qt::red));
        ribbon->setImageList(&images);
        ribbon->setApplicationCaption(u"سيستم"_s);
        ribbon->applicationMenu()->add(14, u"تنظيمات"_s);
        // setBeginGroup(true) on the second entry is what puts the separator before it; the menu
        // test expects three actions.
        ribbon->applicationMenu()->add(808, u"خروج"_s)->setBeginGroup(true);
        RibbonTab *tab = ribbon->insertTab(0, u"منوي كاربري"_s);
        RibbonGroup *first = tab->addGroup(u"عمليات"_s, 0);
        first->controls()->add(1, u" جديد "_s);
        first->controls()->add(2, u" چاپ سايت "_s);
        tab->addGroup(u"امکانات"_s, 0)->controls()->add(14, u" تنظيمات "_s);
        ribbon->tabRowControls()->add(900, u" سفارش "_s);
        // An empty caption makes this an icon-only 16×16 button, as the caption test checks.
        ribbon->quickAccessControls()->add(808, QString());
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(ribbon);
        // Stretch 1 gives the label all spare height, so its geometry shows whether the ribbon's
        // height changed.
        layout->addWidget(below, 1);
        window.resize(700, 400);
        window.show();
    }
};

} // namespace

class tst_RibbonBar : public QObject
{
    Q_OBJECT

private slots:
    void everyPlaceRaisesExecuteWithItsControl_data();
    void everyPlaceRaisesExecuteWithItsControl();
    void controlsShowTheirCaptionAndTheIconOfTheirKey();
    void imageListFindsPicturesByKey();
    void applicationMenuListsItsEntriesWithSeparators();
    void iconsSetAfterTheControlsStillReachThem();
    void collapsingKeepsTheWidgetsBelowInPlace();
    void layoutFollowsTheReadingDirection();
};

// Each row names a place and an id found there. Ids 14 and 808 also exist elsewhere, so the place
// decides which control is expected.
void tst_RibbonBar::everyPlaceRaisesExecuteWithItsControl_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<int>("id");
    QTest::newRow("group button") << u"group"_s << 2;
    QTest::newRow("tab-row button") << u"tabrow"_s << 900;
    QTest::newRow("quick button") << u"quick"_s << 808;
    QTest::newRow("application menu entry") << u"menu"_s << 14;
}

void tst_RibbonBar::everyPlaceRaisesExecuteWithItsControl()
{
    QFETCH(QString, place);
    QFETCH(int, id);
    RibbonWindow w;
    QSignalSpy executed(w.ribbon, &RibbonBar::execute);

    // Any place other than the three names falls through to the application menu.
    RibbonControls *collection = place == u"group"_s    ? w.ribbon->tabs().at(0)->groups().at(0)->controls()
                                 : place == u"tabrow"_s ? w.ribbon->tabRowControls()
                                 : place == u"quick"_s  ? w.ribbon->quickAccessControls()
                                                        : w.ribbon->applicationMenu();
    // The expected control comes from this place's collection, so a shared id resolving to the
    // copy in the other place would fail the comparison below.
    RibbonControl *expected = collection->find(id);
    QVERIFY(expected);

    // Menu entries are QActions carrying commandId; they are triggered directly because the menu
    // is never opened.
    if (place == u"menu"_s) {
        const QList<QAction *> entries = w.ribbon->applicationMenuWidget()->actions();
        auto entry = std::find_if(entries.begin(), entries.end(), [id](QAction *action) {
            return action->property("commandId").toInt() == id;
        });
        QVERIFY(entry != entries.end());
        (*entry)->trigger();
    } else {
        // Id 14 and 808 stand in two places; the button of this place is the one clicked.
        QToolButton *button = nullptr;
        for (QToolButton *candidate : buttonsFor(w.ribbon, id)) {
            if (candidate->isVisible())
                button = candidate;
        }
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Exactly one emission is required, and argument 0 of the execute signal carries the control
    // pointer.
    QCOMPARE(executed.count(), 1);
    auto *control = executed.at(0).at(0).value<RibbonControl *>();
    QCOMPARE(control, expected);
    QCOMPARE(control->id(), id);
}

void tst_RibbonBar::controlsShowTheirCaptionAndTheIconOfTheirKey()
{
    RibbonWindow w;
    QToolButton *fresh = buttonsFor(w.ribbon, 1).value(0);
    QVERIFY(fresh);
    // Large buttons show the caption's words, several words on two lines.
    QCOMPARE(fresh->text(), u"جديد"_s);
    // The centre pixel of the 32×32 icon is green, the picture stored under key 1.
    QCOMPARE(fresh->icon().pixmap(32, 32).toImage().pixelColor(16, 16), QColor(Qt::green));
    QCOMPARE(fresh->iconSize(), QSize(32, 32));

    QToolButton *noPicture = buttonsFor(w.ribbon, 2).value(0);
    // The group button trims the surrounding spaces and breaks two words onto two lines, while the
    // control keeps its caption untouched.
    QCOMPARE(noPicture->text(), u"چاپ\nسايت"_s);
    QCOMPARE(w.ribbon->controls(2).value(0)->caption(), u" چاپ سايت "_s);
    QVERIFY(noPicture->icon().isNull());
    QToolButton *tabRow = buttonsFor(w.ribbon, 900).value(0);
    // The tab-row button keeps the caption's spaces as given, unlike large group buttons.
    QCOMPARE(tabRow->text(), u" سفارش "_s);
    QVERIFY(tabRow->icon().isNull());

    // Id 808 has one QToolButton, because its menu copy is an action and not a button.
    QToolButton *quick = buttonsFor(w.ribbon, 808).value(0);
    QVERIFY(quick->text().isEmpty());
    QCOMPARE(quick->toolButtonStyle(), Qt::ToolButtonIconOnly);
    QCOMPARE(quick->iconSize(), QSize(16, 16));
    QCOMPARE(quick->icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));

    // The same id in two places: both controls exist and both carry the id.
    QCOMPARE(w.ribbon->controls(14).size(), 2);
    QCOMPARE(w.ribbon->controls(808).size(), 2);
    QVERIFY(w.ribbon->controls(5).isEmpty());
}

// Writes a valid 16×16 blue SVG and a file of plain text. addFile returns false for both the
// missing file and the unreadable file and adds no key for them, so changed fires once and only
// key 807 is listed.
void tst_RibbonBar::imageListFindsPicturesByKey()
{
    QTemporaryDir dir;
    const QString svg = dir.filePath(u"pic.svg"_s);
    QFile file(svg);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><rect width="16" height="16" fill="#0000ff"/></svg>)");
    file.close();
    const QString broken = dir.filePath(u"broken.svg"_s);
    QFile brokenFile(broken);
    QVERIFY(brokenFile.open(QIODevice::WriteOnly));
    brokenFile.write("not a picture");
    brokenFile.close();

    RibbonImageList images;
    QSignalSpy changed(&images, &RibbonImageList::changed);
    QVERIFY(images.addFile(807, svg));
    QVERIFY(!images.addFile(808, dir.filePath(u"missing.svg"_s)));
    QVERIFY(!images.addFile(809, broken));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(images.keys(), QList<int>{807});
    QCOMPARE(images.icon(807).pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::blue));
    // A key never added returns a null icon.
    QVERIFY(images.icon(900).isNull());
}

void tst_RibbonBar::applicationMenuListsItsEntriesWithSeparators()
{
    RibbonWindow w;
    QCOMPARE(w.ribbon->applicationCaption(), u"سيستم"_s);
    // The application button's menu is the same QMenu whose actions these tests read.
    QCOMPARE(w.ribbon->applicationButton()->menu(), w.ribbon->applicationMenuWidget());
    const QList<QAction *> entries = w.ribbon->applicationMenuWidget()->actions();
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries.at(0)->text(), u"تنظيمات"_s);
    QVERIFY(entries.at(1)->isSeparator());
    QCOMPARE(entries.at(2)->text(), u"خروج"_s);
    QCOMPARE(entries.at(2)->property("commandId").toInt(), 808);
    QCOMPARE(entries.at(0)->icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::gray));

    // A font given to the bar reaches its menu, which is a window of its own.
    w.ribbon->setFont(QFont(u"b nazanin bold"_s, 9));
    QCOMPARE(w.ribbon->applicationMenuWidget()->font().family(), u"b nazanin bold"_s);
}

// No window is shown, and the image list is attached and filled only after the controls and keys
// exist. The icons still resolve once the entries arrive.
void tst_RibbonBar::iconsSetAfterTheControlsStillReachThem()
{
    RibbonBar ribbon;
    ribbon.applicationMenu()->add(17, u"درباره"_s);
    RibbonControl *about =
        ribbon.insertTab(0, u"t"_s)->addGroup(u"g"_s, 0)->controls()->add(17, u" درباره "_s);
    // The icon key 18 replaces the id 17 for the group button, so it shows yellow. The menu entry
    // keeps id 17 as its key and shows cyan.
    about->setIconKey(18);
    // The application button uses key 807, which is magenta.
    ribbon.setApplicationIconKey(807);

    RibbonImageList images;
    ribbon.setImageList(&images);
    images.add(18, solidIcon(Qt::yellow));
    images.add(17, solidIcon(Qt::cyan));
    images.add(807, solidIcon(Qt::magenta));

    QCOMPARE(buttonsFor(&ribbon, 17).value(0)->icon().pixmap(32, 32).toImage().pixelColor(4, 4),
             QColor(Qt::yellow));
    QCOMPARE(
        ribbon.applicationMenuWidget()->actions().value(0)->icon().pixmap(16, 16).toImage().pixelColor(4, 4),
        QColor(Qt::cyan));
    QCOMPARE(ribbon.applicationButton()->icon().pixmap(16, 16).toImage().pixelColor(4, 4),
             QColor(Qt::magenta));
}

void tst_RibbonBar::collapsingKeepsTheWidgetsBelowInPlace()
{
    RibbonWindow w;
    // Waits for exposure so the recorded geometries come from a laid-out window.
    QVERIFY(QTest::qWaitForWindowExposed(&w.window, PatienceMs));
    const QRect ribbonBefore = w.ribbon->geometry();
    const QRect belowBefore = w.below->geometry();
    QToolButton *fresh = buttonsFor(w.ribbon, 1).value(0);
    QVERIFY(fresh->isVisible());
    QSignalSpy resized(w.ribbon, &RibbonBar::resized);

    // The tab bar is found by the object name "RibbonTabBar"; a double click at the centre of tab
    // 0 collapses the ribbon.
    auto *tabBar = w.ribbon->findChild<QTabBar *>(u"RibbonTabBar"_s);
    QTest::mouseDClick(tabBar, Qt::LeftButton, {}, tabBar->tabRect(0).center());
    QVERIFY(w.ribbon->isCollapsed());
    QVERIFY(!fresh->isVisible());
    // At least one resized emission is required; the exact count is not fixed.
    QVERIFY(resized.count() >= 1);
    // Processing pending events lets layout requests settle before the rectangles are compared
    // with the ones recorded before collapsing.
    QApplication::processEvents();
    QCOMPARE(w.ribbon->geometry(), ribbonBefore);
    QCOMPARE(w.below->geometry(), belowBefore);

    // Expanding again shows the group buttons and still leaves the lower widget where it was.
    w.ribbon->setCollapsed(false);
    QVERIFY(fresh->isVisible());
    QCOMPARE(w.below->geometry(), belowBefore);
}

void tst_RibbonBar::layoutFollowsTheReadingDirection()
{
    RibbonWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window, PatienceMs));
    QCOMPARE(w.ribbon->layoutDirection(), Qt::RightToLeft);
    // Right to left: the application button stands at the right end, the quick buttons at
    // the left end; the first group stands right of the second.
    QToolButton *application = w.ribbon->applicationButton();
    QToolButton *quick = buttonsFor(w.ribbon, 808).value(0);
    // Maps each widget's origin into ribbon coordinates, so widgets with different parents are
    // compared on one axis.
    const auto x = [&](QWidget *widget) { return widget->mapTo(w.ribbon, QPoint(0, 0)).x(); };
    QVERIFY(x(application) > x(quick));
    const QList<RibbonGroup *> groups = w.ribbon->tabs().at(0)->groups();
    QVERIFY(x(groups.at(0)) > x(groups.at(1)));
}

KORVEL_TEST_MAIN(tst_RibbonBar)
#include "tst_RibbonBar.moc"

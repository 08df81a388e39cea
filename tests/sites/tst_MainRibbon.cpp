/*
 * Builds the main ribbon with BuildRibbon on a plain QMainWindow in each test and checks it
 * against fixed tables: the caption, icon key and picture of each control, the order of the tab,
 * groups and menu entries, the image list, the status bar panes, the fonts, and the layout while
 * collapsed. Pictures are compared by rendering both the ribbon's icon and the shipped SVG to 32
 * by 32 ARGB32 images, so a change to the resources or to how the ribbon loads them shows up.
 * initTestCase installs the font substitutions once, before any ribbon is built.
 */
#include "TestEnvironment.h"
#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonControls.h"
#include "ribbon/RibbonGroup.h"
#include "ribbon/RibbonTab.h"
#include "sites/MainRibbon.h"
#include "ui/Fonts.h"

#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Renders at 32 by 32 and converts to ARGB32, so both sides of a comparison share one size and
// pixel format.
QImage picture(const QIcon &icon)
{
    return icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The expected picture for a key is read from the resources by its number; key 807, for example,
// reads :/icons/807.svg.
QImage shippedPicture(int key)
{
    return picture(QIcon(u":/icons/%1.svg"_s.arg(key)));
}

} // namespace

class tst_MainRibbon : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { InstallFontSubstitutions(); }
    void everyControlHasItsCaptionAndPicture_data();
    void everyControlHasItsCaptionAndPicture();
    void structureIsBuiltInItsOrder();
    void imageListHoldsTheTwentyThreePictures();
    void statusBarShowsTheIdleTextAndTheKeyIndicators();
    void barsAndMenusUseTheRibbonFont();
    void collapsingTheRibbonMovesNothingBelow();
};

// place tells the test where to look: the application menu, the tab row, the quick-access bar or,
// by default, the groups of the first tab. The group lambda adds ids 1 to 18 with a picture. Id
// 900 on the tab row has no picture, and quick-access 808 and 809 have an empty caption.
void tst_MainRibbon::everyControlHasItsCaptionAndPicture_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("hasPicture");
    const auto group = [](int id, const QString &caption) {
        QTest::addRow("%d in a group", id) << id << u"group"_s << caption << true;
    };
    QTest::addRow("14 in the menu") << 14 << u"menu"_s << u"تنظيمات"_s << true;
    QTest::addRow("17 in the menu") << 17 << u"menu"_s << u"درباره کورول"_s << true;
    QTest::addRow("808 in the menu") << 808 << u"menu"_s << u"خروج"_s << true;
    group(1, u" جديد "_s);
    group(2, u" ويرايش "_s);
    group(3, u" حذف "_s);
    group(4, u" نمايش "_s);
    group(5, u" ارسال "_s);
    group(6, u" تماس "_s);
    group(7, u" چاپ سايت "_s);
    group(8, u" چاپ ليست "_s);
    group(9, u" خروجي اکسل "_s);
    group(10, u" دفترچه تلفن "_s);
    group(11, u" خبرخوان "_s);
    group(12, u" تغيير رمز "_s);
    group(13, u" دسته بندي "_s);
    group(14, u" تنظيمات "_s);
    group(15, u" پشتيبان گيري "_s);
    group(16, u" بازگرداني "_s);
    group(17, u" درباره کورول "_s);
    group(18, u" وب سايت "_s);
    QTest::addRow("900 on the tab row") << 900 << u"tabrow"_s << u" سفارش تبليغات "_s << false;
    QTest::addRow("808 quick") << 808 << u"quick"_s << QString() << true;
    QTest::addRow("809 quick") << 809 << u"quick"_s << QString() << true;
}

// A group control is found by trying each group of tab 0 and keeping the first match, since the id
// does not say which group holds it. Every control's iconKey must equal its id.
void tst_MainRibbon::everyControlHasItsCaptionAndPicture()
{
    QFETCH(int, id);
    QFETCH(QString, place);
    QFETCH(QString, caption);
    QFETCH(bool, hasPicture);
    QMainWindow window;
    RibbonBar *ribbon = BuildRibbon(&window);

    RibbonControl *control = nullptr;
    if (place == u"menu"_s) {
        control = ribbon->applicationMenu()->find(id);
    } else if (place == u"tabrow"_s) {
        control = ribbon->tabRowControls()->find(id);
    } else if (place == u"quick"_s) {
        control = ribbon->quickAccessControls()->find(id);
    } else {
        for (RibbonGroup *group : ribbon->tabs().at(0)->groups())
            control = control ? control : group->controls()->find(id);
    }
    QVERIFY(control);
    QCOMPARE(control->caption(), caption);
    QCOMPARE(control->iconKey(), id);
    // The picture is compared only when the image list holds the id, which rules out 900.
    QCOMPARE(ribbon->imageList()->contains(id), hasPicture);
    if (hasPicture)
        QCOMPARE(picture(ribbon->icon(id)), shippedPicture(id));

    // Ids 14, 17 and 808 stand twice; every other id once.
    const int expectedCount = (id == 14 || id == 17 || id == 808) ? 2 : 1;
    QCOMPARE(ribbon->controls(id).size(), expectedCount);
}

// The ribbon must fill the window's menu widget slot and carry its name and application button.
// The single tab's five groups are then walked in order; each group id is 0 and the control ids
// must match exactly, so the first group holds 1 to 6. The tab row holds one control with flags 1,
// and quick access holds 808 then 809.
void tst_MainRibbon::structureIsBuiltInItsOrder()
{
    QMainWindow window;
    RibbonBar *ribbon = BuildRibbon(&window);
    QCOMPARE(ribbon->objectName(), u"CommandBars"_s);
    QCOMPARE(window.menuWidget(), ribbon);
    QCOMPARE(ribbon->applicationCaption(), u"سيستم"_s);
    QCOMPARE(ribbon->applicationIconKey(), 807);
    QCOMPARE(picture(ribbon->applicationButton()->icon()), shippedPicture(807));

    const QList<QAction *> entries = ribbon->applicationMenuWidget()->actions();
    QCOMPARE(entries.size(), 3); // no separator before the first entry, none after
    QCOMPARE(entries.at(0)->property("commandId").toInt(), 14);
    QCOMPARE(entries.at(1)->property("commandId").toInt(), 17);
    QCOMPARE(entries.at(2)->property("commandId").toInt(), 808);

    QCOMPARE(ribbon->tabs().size(), 1);
    RibbonTab *tab = ribbon->tabs().at(0);
    QCOMPARE(tab->caption(), u"منوي كاربري"_s);
    QVERIFY(tab->caption().contains(QChar(0x0643))); // Arabic Kaf, as designed

    const QList<std::pair<QString, QList<int>>> expected = {
        {u"عمليات"_s, {1, 2, 3, 4, 5, 6}},
        {u"گزارش"_s, {7, 8, 9}},
        {u"امکانات/تنظيمات"_s, {10, 11, 12, 13, 14}},
        {u"بانک اطلاعات"_s, {15, 16}},
        {u"درباره"_s, {17, 18}},
    };
    const QList<RibbonGroup *> groups = tab->groups();
    QCOMPARE(groups.size(), expected.size());
    for (qsizetype i = 0; i < groups.size(); ++i) {
        QCOMPARE(groups.at(i)->caption(), expected.at(i).first);
        QCOMPARE(groups.at(i)->groupId(), 0);
        QList<int> ids;
        for (RibbonControl *control : groups.at(i)->controls()->controls())
            ids << control->id();
        QCOMPARE(ids, expected.at(i).second);
    }

    QCOMPARE(ribbon->tabRowControls()->count(), 1);
    QCOMPARE(ribbon->tabRowControls()->controls().at(0)->flags(), 1);
    QCOMPARE(ribbon->quickAccessControls()->count(), 2);
    QCOMPARE(ribbon->quickAccessControls()->controls().at(0)->id(), 808);
    QCOMPARE(ribbon->quickAccessControls()->controls().at(1)->id(), 809);
}

// Keys 1 to 20 and then 807, 808 and 809 make the twenty-three pictures, in that order. Each must
// render, and counting fully opaque and fully clear pixels tells a drawing on a transparent ground
// from a blank or filled square.
void tst_MainRibbon::imageListHoldsTheTwentyThreePictures()
{
    QMainWindow window;
    RibbonBar *ribbon = BuildRibbon(&window);
    RibbonImageList *images = window.findChild<RibbonImageList *>(u"ImageManager1"_s);
    QVERIFY(images);
    QCOMPARE(ribbon->imageList(), images);
    QList<int> keys;
    for (int key = 1; key <= 20; ++key)
        keys << key;
    keys << 807 << 808 << 809;
    QCOMPARE(images->keys(), keys);
    for (int key : keys) {
        const QImage image = picture(images->icon(key));
        QVERIFY2(!image.isNull(), qPrintable(QString::number(key)));
        // A drawing on a transparent ground: some pixels opaque, some see-through.
        int opaque = 0;
        int clear = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const int alpha = qAlpha(image.pixel(x, y));
                opaque += alpha == 255;
                clear += alpha == 0;
            }
        }
        QVERIFY2(opaque > 0 && clear > 0, qPrintable(QString::number(key)));
    }
    // The two spinner arcs are in the list, used by no control.
    QVERIFY(ribbon->controls(19).isEmpty());
    QVERIFY(ribbon->controls(20).isEmpty());
}

// The status bar must be the same object for the window and the ribbon, and visible once the
// window is shown. It has four panes: 0 holds the idle text, and the other three ids are taken as
// they stand.
void tst_MainRibbon::statusBarShowsTheIdleTextAndTheKeyIndicators()
{
    QMainWindow window;
    RibbonBar *ribbon = BuildRibbon(&window);
    window.show();
    QCOMPARE(window.statusBar(), ribbon->statusBar());
    QVERIFY(ribbon->statusBar()->isVisible());
    QCOMPARE(ribbon->statusBar()->paneIds(), (QList<int>{0, 59137, 59138, 59139}));
    QCOMPARE(ribbon->statusBar()->pane(0)->text(), u" » نرم افزار کورول (ساواندو) - نسخه: 3.0 "_s);
}

// The bar, the application menu and the status bar must all ask for the same family and size.
// QFontMetrics then checks that the font actually used can draw the letter 0x06A9, even when the
// requested family is absent.
void tst_MainRibbon::barsAndMenusUseTheRibbonFont()
{
    QMainWindow window;
    RibbonBar *ribbon = BuildRibbon(&window);
    for (QWidget *widget :
         {static_cast<QWidget *>(ribbon), static_cast<QWidget *>(ribbon->applicationMenuWidget()),
          static_cast<QWidget *>(ribbon->statusBar())}) {
        QCOMPARE(widget->font().family(), u"b nazanin bold"_s);
        QCOMPARE(widget->font().pointSize(), 9);
    }
    // Without the face itself, a free font that writes Persian takes its place.
    const QFontInfo shown(ribbon->font());
    QVERIFY(QFontMetrics(ribbon->font()).inFont(QChar(0x06A9)));
    QVERIFY(!shown.family().isEmpty());
}

// A label stands in for whatever sits below the ribbon. Its geometry, taken once the window is
// exposed, must stay the same when the ribbon collapses and when it expands; events are processed
// after each change so that the layout has run.
void tst_MainRibbon::collapsingTheRibbonMovesNothingBelow()
{
    QMainWindow window;
    RibbonBar *ribbon = BuildRibbon(&window);
    auto *list = new QLabel(u"list"_s);
    window.setCentralWidget(list);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, PatienceMs));
    const QRect before = list->geometry();

    ribbon->setCollapsed(true);
    QApplication::processEvents();
    QCOMPARE(list->geometry(), before);
    ribbon->setCollapsed(false);
    QApplication::processEvents();
    QCOMPARE(list->geometry(), before);
}

KORVEL_TEST_MAIN(tst_MainRibbon)
#include "tst_MainRibbon.moc"

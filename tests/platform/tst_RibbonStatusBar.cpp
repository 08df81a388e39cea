/*
 * Checks RibbonStatusBar's panes, which are QLabels kept by id. Adding an id again creates no
 * second label and keeps the first order. Pane 0 shows the idle text and follows later changes to
 * it. Lock-key panes are enabled or disabled from an injected reader, which the bar consults as
 * soon as the reader is set and again by itself while shown. A reader that answers nothing leaves
 * the pane enabled with its label.
 */
#include "TestEnvironment.h"
#include "ribbon/RibbonStatusBar.h"

#include <QLabel>
#include <QMap>

using namespace Qt::StringLiterals;

class tst_RibbonStatusBar : public QObject
{
    Q_OBJECT

private slots:
    void panesAreAddedOnceInOrder();
    void textPaneShowsTheIdleText();
    void indicatorsFollowTheKeyStates();
    void indicatorsStayReadableWhereThePlatformDoesNotTell();
};

void tst_RibbonStatusBar::panesAreAddedOnceInOrder()
{
    RibbonStatusBar bar;
    // Pane 0 takes the idle text; the test expects 59137, 59138 and 59139 to read CAPS, NUM and
    // SCRL.
    const QList<int> panes = {0, 59137, 59138, 59139};
    for (int id : panes)
        bar.addPane(id);
    // A second round (the main window's first timer adds them again) changes nothing.
    for (int id : panes)
        bar.addPane(id);
    QCOMPARE(bar.paneIds(), panes);
    // Four labels after eight adds shows that the duplicate ids made no widgets.
    QCOMPARE(bar.findChildren<QLabel *>().size(), 4);
    QCOMPARE(bar.pane(59137)->text(), u"CAPS"_s);
    QCOMPARE(bar.pane(59138)->text(), u"NUM"_s);
    QCOMPARE(bar.pane(59139)->text(), u"SCRL"_s);
    QVERIFY(!bar.pane(1234));
}

void tst_RibbonStatusBar::textPaneShowsTheIdleText()
{
    RibbonStatusBar bar;
    const QString idle = u" » نرم افزار "_s;
    bar.setIdleText(idle);
    bar.addPane(0);
    QCOMPARE(bar.pane(0)->text(), idle);
    // Changing the idle text after the pane exists updates that pane.
    bar.setIdleText(u"other"_s);
    QCOMPARE(bar.pane(0)->text(), u"other"_s);
}

void tst_RibbonStatusBar::indicatorsFollowTheKeyStates()
{
    RibbonStatusBar bar;
    for (int id : {0, 59137, 59138, 59139})
        bar.addPane(id);
    QMap<LockKey, bool> lights = {
        {LockKey::CapsLock, true}, {LockKey::NumLock, false}, {LockKey::ScrollLock, false}};
    // The reader looks up the captured map, so reassigning lights later changes what the bar sees.
    // Setting the reader applies the states at once, even though the bar is still hidden.
    bar.setLockKeyReader([&lights](LockKey key) -> std::optional<bool> { return lights.value(key); });
    QVERIFY(bar.pane(59137)->isEnabled());
    QVERIFY(!bar.pane(59138)->isEnabled());
    QVERIFY(!bar.pane(59139)->isEnabled());

    lights = {{LockKey::CapsLock, false}, {LockKey::NumLock, true}, {LockKey::ScrollLock, true}};
    bar.show();
    // While shown, the bar looks at the lights by itself.
    QTRY_VERIFY(!bar.pane(59137)->isEnabled());
    QVERIFY(bar.pane(59138)->isEnabled());
    QVERIFY(bar.pane(59139)->isEnabled());
    QVERIFY(bar.pane(0)->isEnabled());
}

void tst_RibbonStatusBar::indicatorsStayReadableWhereThePlatformDoesNotTell()
{
    RibbonStatusBar bar;
    // An empty optional means the state is unknown.
    bar.setLockKeyReader([](LockKey) { return std::optional<bool>(); });
    bar.addPane(59137);
    QVERIFY(bar.pane(59137)->isEnabled());
    QCOMPARE(bar.pane(59137)->text(), u"CAPS"_s);
    // Without a display (offscreen), the platform reader tells nothing either.
    QCOMPARE(ReadLockKeyState(LockKey::CapsLock), std::optional<bool>());
}

KORVEL_TEST_MAIN(tst_RibbonStatusBar)
#include "tst_RibbonStatusBar.moc"

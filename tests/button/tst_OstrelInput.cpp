/*
 * Tests how an Ostrel button turns mouse and key input into its events, its drawn states and its
 * focus moves. Each test builds a fresh Window with three buttons, and every event raised by the
 * middle one is added as a line to the Window's log. The tests drive the button with QTest input
 * or with events they build and send, then compare the log and what OstrelProbe reports.
 * OstrelProbe gives the last drawn state (2 pressed, 0 up), hovering and focus. keyCodes checks
 * the KeyCode mapping on its own, with no widget. init moves the cursor to (0, 0) before each test
 * so that no test starts with a button already hovered.
 */
#include "KeyCodes.h"
#include "Ostrel.h"
#include "OstrelProbe.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

using namespace Tulbutton;

namespace {

// A window with three buttons in a row; the middle one is `button`. Every event of `button` is
// written into `log` as it is raised, e.g. "MouseDown 1 0 5,5", "Click".
struct Window
{
    // Parent of all three buttons, so it owns them and deletes them when the Window goes away.
    QWidget host;
    Ostrel *left;
    Ostrel *button;
    Ostrel *right;
    // One line per event, in the order the button raised them. Tests compare it whole or count
    // lines with filter().
    QStringList log;

    // The connections are made before host.show(), so no event raised after the window appears is
    // missed.
    Window()
    {
        host.resize(300, 100);
        left = makeButton(QStringLiteral("left"), 10);
        button = makeButton(QStringLiteral("button"), 110);
        right = makeButton(QStringLiteral("right"), 210);
        // Returns a slot for MouseDown or MouseUp that logs the event name, then button, shift, x
        // and y. A float 5.0 prints as "5", which gives lines such as "MouseDown 1 0 5,5".
        const auto mouse = [this](const char *name) {
            return [this, name](qint16 b, qint16 s, float x, float y) {
                log << QStringLiteral("%1 %2 %3 %4,%5").arg(QLatin1String(name)).arg(b).arg(s).arg(x).arg(y);
            };
        };
        // The button is the context object, so the connections end when the button is deleted.
        QObject::connect(button, &Ostrel::MouseDown, button, mouse("MouseDown"));
        QObject::connect(button, &Ostrel::MouseUp, button, mouse("MouseUp"));
        QObject::connect(button, &Ostrel::Click, button, [this] { log << QStringLiteral("Click"); });
        QObject::connect(button, &Ostrel::KeyDown, button, [this](qint16 k, qint16 s) {
            log << QStringLiteral("KeyDown %1 %2").arg(k).arg(s);
        });
        QObject::connect(button, &Ostrel::KeyUp, button,
                         [this](qint16 k, qint16 s) { log << QStringLiteral("KeyUp %1 %2").arg(k).arg(s); });
        QObject::connect(button, &Ostrel::KeyPress, button,
                         [this](qint16 k) { log << QStringLiteral("KeyPress %1").arg(k); });
        QObject::connect(button, &Ostrel::MouseOver, button, [this] { log << QStringLiteral("MouseOver"); });
        QObject::connect(button, &Ostrel::MouseOut, button, [this] { log << QStringLiteral("MouseOut"); });
        host.show();
    }

    // Every button has the same type, caption and 80 x 30 size, and sits 10 pixels from the top at
    // the given x. "&Save" gives each button the access key S. Because left, button and right are
    // created in that order, the default focus chain runs left, button, right.
    Ostrel *makeButton(const QString &name, int x)
    {
        auto *b = new Ostrel(&host);
        b->setObjectName(name);
        b->setButtonType(FlatHighlight);
        b->setCaption(QStringLiteral("&Save"));
        b->setGeometry(x, 10, 80, 30);
        return b;
    }

    // (40, 15) is the centre of the 80 x 30 button, given in screen coordinates so it can be
    // passed to QCursor::setPos.
    QPoint globalCentre() const { return button->mapToGlobal(QPoint(40, 15)); }
};

// Records the keys that reach a widget, e.g. those its child does not use.
class KeyRecorder : public QObject
{
public:
    // The Qt key of each KeyPress that reaches the filtered object, in order of arrival.
    QList<int> keys;

protected:
    // Returns false so the recorded event still goes on to its target as it would without the
    // filter.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            keys << static_cast<QKeyEvent *>(event)->key();
        return false;
    }
};

} // namespace

class TestOstrelInput : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test. With the cursor away from every button, hover tests always start from
    // not hovering.
    void init() { QCursor::setPos(0, 0); }
    void leftClick();
    void releaseOutside();
    void rightClick();
    void doubleClick();
    void disabledButtonRaisesNothing();
    void spaceBar_data();
    void spaceBar();
    void otherKeys();
    void unusedKeysReachTheWindow();
    void keyCodes_data();
    void keyCodes();
    void keypadKeyDownCode();
    void arrowsMoveTheFocus_data();
    void arrowsMoveTheFocus();
    void toggleTwice();
    void accessKey();
    void hoverInAndOut();
    void coveredButtonCountsAsLeft();
    void moveWithLeftButtonHeldEndsTheHover();
    void focusDrawsTheFocusRectangle();
};

void TestOstrelInput::leftClick()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.host, PatienceMs));
    // A left press draws the pressed state (2) and raises MouseDown. The release draws the up
    // state (0) and raises MouseUp and then Click, with left button 1 and shift 0.
    QTest::mousePress(w.button, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(OstrelProbe::lastState(*w.button), 2);
    QTest::mouseRelease(w.button, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(OstrelProbe::lastState(*w.button), 0);
    QCOMPARE(w.log, (QStringList{QStringLiteral("MouseDown 1 0 5,5"), QStringLiteral("MouseUp 1 0 5,5"),
                                 QStringLiteral("Click")}));
}

void TestOstrelInput::releaseOutside()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.host, PatienceMs));
    QTest::mousePress(w.button, Qt::LeftButton, {}, QPoint(5, 5));
    // The real cursor is moved outside too, since hover and pressed looks may also depend on where
    // the cursor is. (-100, 80) is outside the 80 x 30 button, and the left button is held.
    QCursor::setPos(w.host.mapToGlobal(QPoint(5, 90)));
    QMouseEvent out(QEvent::MouseMove, QPointF(-100, 80), w.host.mapToGlobal(QPointF(5, 90)), Qt::NoButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.button, &out);
    QCOMPARE(OstrelProbe::lastState(*w.button), 0); // moving out shows the up look
    QCursor::setPos(w.globalCentre());
    QMouseEvent in(QEvent::MouseMove, QPointF(40, 15), QPointF(w.globalCentre()), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.button, &in);
    QCOMPARE(OstrelProbe::lastState(*w.button), 2); // and back in the pressed look
    // The release happens outside the button. It still raises MouseUp, with the outside position,
    // but no Click.
    QTest::mouseRelease(w.button, Qt::LeftButton, {}, QPoint(-100, 80));
    QCOMPARE(w.log.filter(QStringLiteral("Click")).size(), 0);
    QCOMPARE(w.log.last(), QStringLiteral("MouseUp 1 0 -100,80"));
    QCOMPARE(OstrelProbe::lastState(*w.button), 0);
}

void TestOstrelInput::rightClick()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.host, PatienceMs));
    w.button->setShowFocusRect(false); // the press also gives the focus; keep the look comparable
    // A snapshot of the drawn face before the right press, so that any change in drawing would
    // show in the compare.
    const QImage before = w.button->surface().copy();
    QTest::mousePress(w.button, Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(OstrelProbe::lastState(*w.button), 0);
    QCOMPARE(w.button->surface(), before);
    QTest::mouseRelease(w.button, Qt::RightButton, {}, QPoint(5, 5));
    // The right button is reported as 2. It raises MouseDown and MouseUp but no Click, and draws
    // no pressed state.
    QCOMPARE(w.log, (QStringList{QStringLiteral("MouseDown 2 0 5,5"), QStringLiteral("MouseUp 2 0 5,5")}));
    QCOMPARE(w.button->surface(), before);
}

void TestOstrelInput::doubleClick()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.host, PatienceMs));
    QTest::mouseClick(w.button, Qt::LeftButton, {}, QPoint(5, 5));
    // Sends a double-click event as a second press, built by hand so it carries the left button
    // like a real second press.
    QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(5, 5),
                       QPointF(w.button->mapToGlobal(QPoint(5, 5))), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(w.button, &second);
    QCOMPARE(OstrelProbe::lastState(*w.button), 2);
    QTest::mouseRelease(w.button, Qt::LeftButton, {}, QPoint(5, 5));
    // The test expects the double-click to raise a MouseDown logged at 0,0 and to raise no second
    // Click after its release.
    QCOMPARE(w.log, (QStringList{QStringLiteral("MouseDown 1 0 5,5"), QStringLiteral("MouseUp 1 0 5,5"),
                                 QStringLiteral("Click"), QStringLiteral("MouseDown 1 0 0,0"),
                                 QStringLiteral("MouseUp 1 0 5,5")}));
    QCOMPARE(OstrelProbe::lastState(*w.button), 0);
}

void TestOstrelInput::disabledButtonRaisesNothing()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.host, PatienceMs));
    w.button->setEnabledProperty(false);
    // The click goes to the window at the button's centre, so it takes the same path as a real
    // click. The key goes straight to the button. Neither may raise anything.
    QTest::mouseClick(w.host.windowHandle(), Qt::LeftButton, {}, w.button->geometry().center());
    QTest::keyClick(w.button, Qt::Key_Space);
    QVERIFY(w.log.isEmpty());
    // setEnabledProperty(false) also disables the underlying widget.
    QVERIFY(!w.button->isEnabled());
}

void TestOstrelInput::spaceBar_data()
{
    // The space bar as a layout reports it: the key, its text, the shift state the events carry.
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("modifiers");
    // Each row gives the Qt key, the key's text and the modifiers. The second row has Shift and a
    // key code equal to its character, not Qt::Key_Space.
    QTest::newRow("space") << int(Qt::Key_Space) << QStringLiteral(" ") << int(Qt::NoModifier);
    QTest::newRow("Persian Shift+Space: zero-width non-joiner")
        << 0x200c << QString(QChar(0x200c)) << int(Qt::ShiftModifier);
}

void TestOstrelInput::spaceBar()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, modifiers);
    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.host, PatienceMs));
    // Builds the key events by hand so they carry this exact text and modifiers, which QTest would
    // derive from the key instead.
    const auto send = [&w, key, text, modifiers](QEvent::Type type) {
        QKeyEvent event(type, key, Qt::KeyboardModifiers(modifiers), text);
        QApplication::sendEvent(w.button, &event);
    };
    send(QEvent::KeyPress);
    QCOMPARE(OstrelProbe::lastState(*w.button), 2);
    send(QEvent::KeyRelease);
    QCOMPARE(OstrelProbe::lastState(*w.button), 0);
    // The events give the shift state as 1 with Shift and 0 without.
    const int shift = modifiers == Qt::ShiftModifier ? 1 : 0;
    // KeyDown and KeyUp carry 32 in both rows, while KeyPress carries the typed character. That is
    // 32 for a space and 8204 (0x200c) for the second row. A Click follows the release.
    QCOMPARE(w.log, (QStringList{QStringLiteral("KeyDown 32 %1").arg(shift),
                                 QStringLiteral("KeyPress %1").arg(text.at(0).unicode()),
                                 QStringLiteral("KeyUp 32 %1").arg(shift), QStringLiteral("Click")}));
}

void TestOstrelInput::otherKeys()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.host, PatienceMs));
    // keyClick with Shift sends a Shift press first, so the log starts with KeyDown 16 1. The
    // Shift release comes last and is logged as KeyUp 16 0.
    QTest::keyClick(w.button, Qt::Key_A, Qt::ShiftModifier);
    QTest::keyClick(w.button, Qt::Key_Return);
    // Return raises KeyDown, KeyPress and KeyUp with 13 and no Click. Only the space bar clicks.
    QCOMPARE(w.log, (QStringList{QStringLiteral("KeyDown 16 1"), QStringLiteral("KeyDown 65 1"),
                                 QStringLiteral("KeyPress 97"), QStringLiteral("KeyUp 65 1"),
                                 QStringLiteral("KeyUp 16 0"), QStringLiteral("KeyDown 13 0"),
                                 QStringLiteral("KeyPress 13"), QStringLiteral("KeyUp 13 0")}));
    // A space released after another key was pressed is no click.
    QTest::keyPress(w.button, Qt::Key_Space);
    // Pressing B while Space is held cancels the click that releasing Space would give.
    QTest::keyPress(w.button, Qt::Key_B);
    QTest::keyRelease(w.button, Qt::Key_Space);
    QCOMPARE(w.log.filter(QStringLiteral("Click")).size(), 0);
}

void TestOstrelInput::keyCodes_data()
{
    // One key as the platform reports it, and the code the key events carry.
    QTest::addColumn<int>("source"); // NativeKeys
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<uint>("keysym"); // native virtual key
    QTest::addColumn<uint>("scanCode");
    QTest::addColumn<int>("expected");
    // source picks which native fields KeyCode reads. X11 rows fill keysym and scanCode, Windows
    // rows put the virtual key in keysym, and None rows leave both at 0.
    const int x11 = int(NativeKeys::X11);
    const int none = int(NativeKeys::None);
    const int windows = int(NativeKeys::Windows);
    const int shift = int(Qt::ShiftModifier);
    const int keypad = int(Qt::KeypadModifier);
    // X11, a Persian layout: the letter's key decides, by its X key code.
    QTest::newRow("X11 Persian sheen on the A key") << x11 << 0x634 << 0 << 0x5d4u << 38u << 65;
    QTest::newRow("X11 Persian peh on the M key") << x11 << 0x67e << 0 << 0x100067eu << 58u << 77;
    QTest::newRow("X11 Persian keheh on the ; key") << x11 << 0x6a9 << 0 << 0x10006a9u << 47u << 186;
    QTest::newRow("X11 Persian digit 3") << x11 << 0x6f3 << 0 << 0x10006f3u << 12u << 51;
    QTest::newRow("X11 Persian Shift+O gives ] on the O key")
        << x11 << int(Qt::Key_BracketRight) << shift << 0x5du << 32u << 79;
    QTest::newRow("X11 Persian Shift+Space: zero-width non-joiner on the space bar")
        << x11 << 0x200c << shift << 0x100200cu << 65u << 32;
    QTest::newRow("X11 Persian AltGr+Space: no-break space on the space bar")
        << x11 << 0xa0 << 0 << 0xa0u << 65u << 32;
    // The Persian keypad: Persian digits and the Arabic decimal separator with Num Lock on.
    QTest::newRow("X11 Persian keypad 0") << x11 << 0x6f0 << 0 << 0x10006f0u << 90u << 96;
    QTest::newRow("X11 Persian keypad 7") << x11 << 0x6f7 << 0 << 0x10006f7u << 79u << 103;
    QTest::newRow("X11 Persian keypad 9") << x11 << 0x6f9 << 0 << 0x10006f9u << 81u << 105;
    QTest::newRow("X11 Persian keypad decimal") << x11 << 0x66b << 0 << 0x100066bu << 91u << 110;
    QTest::newRow("X11 Persian keypad ÷") << x11 << int(Qt::Key_division) << 0 << 0xf7u << 106u << 111;
    QTest::newRow("X11 Persian keypad ×") << x11 << int(Qt::Key_multiply) << 0 << 0xd7u << 63u << 106;
    QTest::newRow("X11 Persian keypad −") << x11 << 0x2212 << 0 << 0x1002212u << 82u << 109;
    QTest::newRow("X11 Persian keypad +") << x11 << int(Qt::Key_Plus) << 0 << 0x2bu << 86u << 107;
    QTest::newRow("X11 Persian Shift+6: × on the 6 key")
        << x11 << int(Qt::Key_multiply) << shift << 0xd7u << 15u << 54;
    QTest::newRow("X11 Persian Shift+3: the decimal separator on the 3 key")
        << x11 << 0x66b << shift << 0x100066bu << 12u << 51;
    // X11, Latin letters by their character, punctuation by its key.
    QTest::newRow("X11 a") << x11 << int(Qt::Key_A) << 0 << 0x61u << 38u << 65;
    QTest::newRow("X11 French layout: a on the Q key") << x11 << int(Qt::Key_A) << 0 << 0x61u << 24u << 65;
    QTest::newRow("X11 semicolon") << x11 << int(Qt::Key_Semicolon) << 0 << 0x3bu << 47u << 186;
    QTest::newRow("X11 question mark") << x11 << int(Qt::Key_Question) << shift << 0x3fu << 61u << 191;
    QTest::newRow("X11 apostrophe") << x11 << int(Qt::Key_Apostrophe) << 0 << 0x27u << 48u << 222;
    QTest::newRow("X11 Shift+1") << x11 << int(Qt::Key_Exclam) << shift << 0x21u << 10u << 49;
    // X11 keypad, with and without Num Lock.
    QTest::newRow("X11 keypad 7") << x11 << int(Qt::Key_7) << keypad << 0xffb7u << 79u << 103;
    QTest::newRow("X11 keypad Home (Num Lock off)")
        << x11 << int(Qt::Key_Home) << keypad << 0xff95u << 79u << 36;
    QTest::newRow("X11 keypad plus") << x11 << int(Qt::Key_Plus) << keypad << 0xffabu << 86u << 107;
    QTest::newRow("X11 keypad decimal") << x11 << int(Qt::Key_Period) << keypad << 0xffaeu << 91u << 110;
    QTest::newRow("X11 keypad Enter") << x11 << int(Qt::Key_Enter) << keypad << 0xff8du << 104u << 13;
    QTest::newRow("X11 keypad 5 (Num Lock off)")
        << x11 << int(Qt::Key_Clear) << keypad << 0xff9du << 84u << 12;
    QTest::newRow("X11 F12") << x11 << int(Qt::Key_F12) << 0 << 0xffc9u << 96u << 123;
    QTest::newRow("X11 right arrow") << x11 << int(Qt::Key_Right) << 0 << 0xff53u << 114u << 39;
    QTest::newRow("X11 left Shift") << x11 << int(Qt::Key_Shift) << shift << 0xffe1u << 50u << 16;
    // Windows: the native virtual key is the code.
    QTest::newRow("Windows Persian sheen") << windows << 0x634 << 0 << 65u << 30u << 65;
    QTest::newRow("Windows keypad 0") << windows << int(Qt::Key_0) << keypad << 96u << 82u << 96;
    // No native key: the Qt key and its keypad modifier.
    QTest::newRow("Qt Persian sheen") << none << 0x634 << 0 << 0u << 0u << 65;
    QTest::newRow("Qt Persian gaf") << none << 0x6af << 0 << 0u << 0u << 222;
    QTest::newRow("Qt comma") << none << int(Qt::Key_Comma) << 0 << 0u << 0u << 188;
    QTest::newRow("Qt keypad 9") << none << int(Qt::Key_9) << keypad << 0u << 0u << 105;
    QTest::newRow("Qt keypad minus") << none << int(Qt::Key_Minus) << keypad << 0u << 0u << 109;
    QTest::newRow("Qt minus") << none << int(Qt::Key_Minus) << 0 << 0u << 0u << 189;
    QTest::newRow("Qt Persian Shift+Space") << none << 0x200c << shift << 0u << 0u << 32;
    QTest::newRow("Qt Persian digit 3") << none << 0x6f3 << 0 << 0u << 0u << 51;
    QTest::newRow("Qt Persian keypad 0") << none << 0x6f0 << keypad << 0u << 0u << 96;
    QTest::newRow("Qt Persian keypad 9") << none << 0x6f9 << keypad << 0u << 0u << 105;
    QTest::newRow("Qt Persian keypad decimal") << none << 0x66b << keypad << 0u << 0u << 110;
    QTest::newRow("Qt Persian keypad ÷") << none << int(Qt::Key_division) << keypad << 0u << 0u << 111;
    QTest::newRow("Qt Persian keypad ×") << none << int(Qt::Key_multiply) << keypad << 0u << 0u << 106;
    QTest::newRow("Qt Persian keypad −") << none << 0x2212 << keypad << 0u << 0u << 109;
    // A key with no code gives 0.
    QTest::newRow("Qt unknown key") << none << int(Qt::Key_VolumeUp) << 0 << 0u << 0u << 0;
}

void TestOstrelInput::keyCodes()
{
    QFETCH(int, source);
    QFETCH(int, qtKey);
    QFETCH(int, modifiers);
    QFETCH(uint, keysym);
    QFETCH(uint, scanCode);
    QFETCH(int, expected);
    // The fields are given in KeyStroke's order: the Qt key, modifiers, then the two native
    // values.
    const KeyStroke key{qtKey, Qt::KeyboardModifiers(modifiers), keysym, scanCode};
    QCOMPARE(int(KeyCode(key, NativeKeys(source))), expected);
}

void TestOstrelInput::keypadKeyDownCode()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.host, PatienceMs));
    // The keypad modifier selects the keypad code. For keypad 4 that is 100, in line with keypad 0
    // as 96 and keypad 7 as 103 in keyCodes_data.
    QTest::keyClick(w.button, Qt::Key_4, Qt::KeypadModifier);
    QCOMPARE(w.log.filter(QStringLiteral("KeyDown")), QStringList{QStringLiteral("KeyDown 100 0")});
}

// Escape, Enter and the like go on to the window (so that Escape closes a dialog whichever
// control has the focus); the space bar and the arrows are the button's own.
void TestOstrelInput::unusedKeysReachTheWindow()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.host, PatienceMs));
    // The filter is on the parent, so it only sees the key presses the button leaves unused, which
    // Qt then passes up.
    KeyRecorder window;
    w.host.installEventFilter(&window);
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_A, Qt::Key_Space, Qt::Key_Right})
        QTest::keyClick(w.button, key);
    // Escape, Return and A go on to the window, while Space and Right stop at the button.
    QCOMPARE(window.keys, (QList<int>{Qt::Key_Escape, Qt::Key_Return, Qt::Key_A}));
    // All five keys still raise KeyDown on the button, including those passed on.
    QCOMPARE(w.log.filter(QStringLiteral("KeyDown")).size(), 5);
}

void TestOstrelInput::arrowsMoveTheFocus_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("focused");
    QTest::newRow("left: previous") << int(Qt::Key_Left) << QStringLiteral("left");
    QTest::newRow("up: previous") << int(Qt::Key_Up) << QStringLiteral("left");
    QTest::newRow("right: next") << int(Qt::Key_Right) << QStringLiteral("right");
    QTest::newRow("down: next") << int(Qt::Key_Down) << QStringLiteral("right");
}

void TestOstrelInput::arrowsMoveTheFocus()
{
    QFETCH(int, key);
    QFETCH(QString, focused);
    Window w;
    // The window must be active for setFocus to take effect, so the next check can see the button
    // focused.
    w.host.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.host, PatienceMs));
    w.button->setFocus();
    QVERIFY(w.button->hasFocus());
    QTest::keyClick(w.button, Qt::Key(key));
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    // Qt's Left, Up, Right and Down keys are consecutive, so this gives 37, 38, 39 and 40. For
    // Right, Key_Right - Key_Left is 2, plus 37 gives 39, as in the X11 right arrow row of
    // keyCodes_data.
    QCOMPARE(w.log.first(), QStringLiteral("KeyDown %1 0").arg(key - Qt::Key_Left + 37));
}

void TestOstrelInput::toggleTwice()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.host, PatienceMs));
    // In check box mode each click toggles Value, and the checked button stays drawn pressed (2)
    // until the next click clears it. Both clicks raise Click.
    w.button->setCheckBoxBehaviour(true);
    QTest::mouseClick(w.button, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(w.button->Value());
    QCOMPARE(OstrelProbe::lastState(*w.button), 2);
    QTest::mouseClick(w.button, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!w.button->Value());
    QCOMPARE(OstrelProbe::lastState(*w.button), 0);
    QCOMPARE(w.log.filter(QStringLiteral("Click")).size(), 2);
}

void TestOstrelInput::accessKey()
{
    Window w;
    w.host.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.host, PatienceMs));
    w.left->setCaption(QStringLiteral("&Left"));
    // "&&" is a literal ampersand, so the access key is v, the letter after the single "&".
    w.button->setCaption(QStringLiteral("&&Sa&ve"));
    w.right->setEnabledProperty(false);
    w.right->setCaption(QStringLiteral("&Right"));
    QTest::keyClick(&w.host, Qt::Key_V, Qt::AltModifier);
    QCOMPARE(w.log.filter(QStringLiteral("Click")).size(), 1);
    QTest::keyClick(&w.host, Qt::Key_S, Qt::AltModifier); // the doubled ampersand gives no key
    QCOMPARE(w.log.filter(QStringLiteral("Click")).size(), 1);
    int rightClicks = 0;
    // Connected only now, so only the Alt+R press below is counted.
    QObject::connect(w.right, &Ostrel::Click, w.right, [&rightClicks] { ++rightClicks; });
    QTest::keyClick(&w.host, Qt::Key_R, Qt::AltModifier); // disabled: no click
    QCOMPARE(rightClicks, 0);
}

void TestOstrelInput::hoverInAndOut()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.host, PatienceMs));
    // The cursor is placed on the button before the moves, so the hover check finds it there. The
    // QTRY macros allow for the hover being noticed after the events are processed.
    QCursor::setPos(w.globalCentre());
    QTest::mouseMove(w.button, QPoint(40, 15));
    QTest::mouseMove(w.button, QPoint(41, 15));
    QTRY_VERIFY(OstrelProbe::isHovering(*w.button));
    QCOMPARE(w.log.filter(QStringLiteral("MouseOver")).size(), 1);
    QCOMPARE(w.log.filter(QStringLiteral("MouseOut")).size(), 0);
    // No mouse event reaches the button here. The button has to notice on its own, within
    // PatienceMs, that the cursor has left, and raise exactly one MouseOut.
    QCursor::setPos(w.host.mapToGlobal(QPoint(5, 90)));
    QTRY_COMPARE_WITH_TIMEOUT(w.log.filter(QStringLiteral("MouseOut")).size(), 1, PatienceMs);
    QVERIFY(!OstrelProbe::isHovering(*w.button));
    QCOMPARE(w.log.filter(QStringLiteral("MouseOver")).size(), 1);
}

void TestOstrelInput::moveWithLeftButtonHeldEndsTheHover()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.host, PatienceMs));
    QCursor::setPos(w.globalCentre());
    // Sends a move at the button's centre with the given buttons held, with the real cursor
    // already there.
    const auto move = [&w](Qt::MouseButtons held) {
        QMouseEvent event(QEvent::MouseMove, QPointF(40, 15), QPointF(w.globalCentre()), Qt::NoButton, held,
                          Qt::NoModifier);
        QApplication::sendEvent(w.button, &event);
    };
    move(Qt::NoButton);
    QVERIFY(OstrelProbe::isHovering(*w.button));
    QCOMPARE(w.log.filter(QStringLiteral("MouseOver")).size(), 1);
    move(Qt::LeftButton); // drawn pressed with the hover colours, then no longer hovering
    QVERIFY(!OstrelProbe::isHovering(*w.button));
    QCOMPARE(OstrelProbe::lastState(*w.button), 2);
    // Moving without a button held hovers again and raises a second MouseOver. Ending the hover
    // with the button held raised no MouseOut.
    move(Qt::NoButton);
    QVERIFY(OstrelProbe::isHovering(*w.button));
    QCOMPARE(w.log.filter(QStringLiteral("MouseOver")).size(), 2);
    QCOMPARE(w.log.filter(QStringLiteral("MouseOut")).size(), 0);
}

void TestOstrelInput::coveredButtonCountsAsLeft()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.host, PatienceMs));
    QCursor::setPos(w.globalCentre());
    QTest::mouseMove(w.button, QPoint(40, 15));
    QTRY_VERIFY(OstrelProbe::isHovering(*w.button));
    // A plain widget raised over the button hides it while the cursor stays put. The button must
    // treat this as the cursor leaving and raise MouseOut.
    QWidget cover(&w.host);
    cover.setGeometry(w.button->geometry());
    cover.show();
    cover.raise();
    QTRY_COMPARE_WITH_TIMEOUT(w.log.filter(QStringLiteral("MouseOut")).size(), 1, PatienceMs);
}

void TestOstrelInput::focusDrawsTheFocusRectangle()
{
    Window w;
    w.host.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.host, PatienceMs));
    // (3, 3) lies on the focus rectangle. Its colour without focus is kept to compare with below.
    const QRgb face = w.button->surface().pixel(3, 3);
    w.button->setFocus();
    QVERIFY(OstrelProbe::hasFocusState(*w.button));
    // The focus rectangle inverts the colour and keeps the alpha. For a face of 0xFFC0C0C0, XOR
    // with 0x00FFFFFF gives 0xFF3F3F3F.
    QCOMPARE(w.button->surface().pixel(3, 3), face ^ 0x00FFFFFFu);
    w.left->setFocus();
    QVERIFY(!OstrelProbe::hasFocusState(*w.button));
    // Moving the focus to another button removes the focus state and brings back the first colour.
    QCOMPARE(w.button->surface().pixel(3, 3), face);
}

QTEST_MAIN(TestOstrelInput)
#include "tst_OstrelInput.moc"

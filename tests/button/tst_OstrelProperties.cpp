/*
 * Qt Test cases for the Ostrel button's properties: defaults from an empty PropertyBag, the round
 * trip through WriteProperties, text and ReadProperties, couplings made only at design time, the
 * PropertyChanged notices setters emit, how a host palette change reaches each colour scheme,
 * which pictures are refused, how keys of the wrong kind are dropped, and painting with extreme
 * values. Each case builds its own button, mostly as a child of a plain host widget, and reads
 * internal state through OstrelProbe. SolidPixmap makes the pictures, SameValue compares property
 * values, and kStoredKeys is the key order that written sets are checked against.
 */
#include "ColorArithmetic.h"
#include "FrmAbout.h"
#include "Ostrel.h"
#include "OstrelProbe.h"

#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>

#include <limits>

using namespace Tulbutton;

namespace {

// Builds a w by h picture of one colour; the ratio is set after conversion, so the pixel size
// stays w by h and the logical size is w/ratio by h/ratio, e.g. 48 by 48 at 2.0 is 24 by 24.
QPixmap SolidPixmap(int w, int h, QRgb colour, qreal ratio = 1.0)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

// Compares property values, pictures by their pixels and their device pixel ratio.
bool SameValue(const QVariant &a, const QVariant &b)
{
    // Both pictures go through RGB32 images so a difference in internal format does not count as a
    // difference; the ratio is compared separately because image equality ignores it.
    if (a.typeId() == QMetaType::QPixmap)
        return a.value<QPixmap>().toImage().convertToFormat(QImage::Format_RGB32) ==
                   b.value<QPixmap>().toImage().convertToFormat(QImage::Format_RGB32) &&
               a.value<QPixmap>().devicePixelRatio() == b.value<QPixmap>().devicePixelRatio();
    // Any other kind falls back to QVariant equality.
    return a == b;
}

// The keys in the order WriteProperties emits them; the tests compare whole lists, so a change in
// order fails them as surely as a missing key.
const QStringList kStoredKeys = {
    QStringLiteral("BTYPE"),   QStringLiteral("TX"),     QStringLiteral("ENAB"),  QStringLiteral("FONT"),
    QStringLiteral("COLTYPE"), QStringLiteral("FOCUSR"), QStringLiteral("BCOL"),  QStringLiteral("BCOLO"),
    QStringLiteral("FCOL"),    QStringLiteral("FCOLO"),  QStringLiteral("MCOL"),  QStringLiteral("MPTR"),
    QStringLiteral("MICON"),   QStringLiteral("PICN"),   QStringLiteral("PICH"),  QStringLiteral("UMCOL"),
    QStringLiteral("SOFT"),    QStringLiteral("PICPOS"), QStringLiteral("NGREY"), QStringLiteral("FX"),
    QStringLiteral("HAND"),    QStringLiteral("CHECK"),  QStringLiteral("VALUE")};

} // namespace

// QTest runs each private slot as a test function, in declaration order; a slot ending in _data
// fills the table of rows its namesake is run once per row with.
class TestOstrelProperties : public QObject
{
    Q_OBJECT

private slots:
    void emptySetGivesDefaults();
    void writeThenReadRestoresEveryProperty();
    void handPointerDecidesPointerAndIcon_data();
    void handPointerDecidesPointerAndIcon();
    void hostDesignIsReadWhateverTheKeyCase();
    void readingTheWindowHandleLeavesTheButtonAlone();
    void designTimeCouplings_data();
    void designTimeCouplings();
    void fontSizeRounds_data();
    void fontSizeRounds();
    void settingValueRaisesNoClick_data();
    void settingValueRaisesNoClick();
    void pictureOverRepaintsOnlyWhileHovering();
    void settersTellTheHost_data();
    void settersTellTheHost();
    void ambientChangeRecomputesAllButCustom_data();
    void ambientChangeRecomputesAllButCustom();
    void aboutWindowClosesOnBack();
    void picturesASetCannotHoldAreRefused_data();
    void picturesASetCannotHoldAreRefused();
    void valuesOfTheWrongKindAreDropped_data();
    void valuesOfTheWrongKindAreDropped();
    void extremeValuesPaintWithoutOverflow_data();
    void extremeValuesPaintWithoutOverflow();
};

// Builds the button from an empty set so that every asserted value comes from its defaults rather
// than from a setter.
void TestOstrelProperties::emptySetGivesDefaults()
{
    QWidget host;
    const Ostrel button(PropertyBag(), &host);
    // The expected colours come from the button's own palette, so the check holds whatever the
    // platform's colours are; both the normal and the hover colour default to the same value.
    const RgbValue face = SystemColor(15, button.palette()).value();
    const RgbValue text = SystemColor(18, button.palette()).value();
    QCOMPARE(button.ButtonType(), Windows32Bit);
    QCOMPARE(button.ColorScheme(), UseWindows);
    QVERIFY(button.Enabled());
    QVERIFY(button.isEnabled());
    QVERIFY(button.ShowFocusRect());
    QCOMPARE(button.BackColor(), face);
    QCOMPARE(button.BackOver(), face);
    QCOMPARE(button.ForeColor(), text);
    QCOMPARE(button.ForeOver(), text);
    QCOMPARE(button.MaskColor(), 0xC0C0C0u);
    QVERIFY(button.PictureNormal().isNull());
    QVERIFY(button.PictureOver().isNull());
    QVERIFY(button.UseMaskColor());
    QVERIFY(!button.UseGreyscale());
    QVERIFY(!button.SoftBevel());
    QCOMPARE(button.SpecialEffect(), cbNone);
    QVERIFY(!button.CheckBoxBehaviour());
    QVERIFY(!button.Value());
    QCOMPARE(button.MousePointer(), qint16(1));
    QVERIFY(button.MouseIcon().isNull());
    QCOMPARE(button.Caption(), QString());
}

// Sets every stored property away from its default, writes the set, passes it through text and
// back, and checks that a new button reads each value back unchanged.
void TestOstrelProperties::writeThenReadRestoresEveryProperty()
{
    QWidget host;
    Ostrel source(&host);
    QFont font(QStringLiteral("IRANSansWeb(FaNum)"));
    font.setPointSizeF(9.75);
    font.setItalic(true);
    source.setButtonType(Tulbutton::ButtonTypes(10)); // outside the enumeration: stored unchanged
    source.setCaption(QStringLiteral("&ذخیره"));
    source.setEnabledProperty(false);
    source.setFontProperty(font);
    source.setColorScheme(Custom);
    source.setShowFocusRect(false);
    source.setBackColor(0xE0E0E0);
    source.setBackOver(0xD77800);
    source.setForeColor(0x8000000D);
    source.setForeOver(0xFFFFFF);
    source.setMaskColor(0xFF00FF);
    // A 2x picture checks that the device pixel ratio survives the round trip, not only the
    // pixels.
    QPixmap highResolution = SolidPixmap(48, 48, qRgb(10, 20, 30));
    highResolution.setDevicePixelRatio(2.0);
    source.setPictureNormal(highResolution);
    source.setPictureOver(SolidPixmap(13, 7, qRgb(40, 50, 60)));
    source.setUseMaskColor(false);
    source.setSoftBevel(true);
    source.setPicturePosition(cbBottom);
    source.setUseGreyscale(true);
    source.setSpecialEffect(cbShadowed);
    source.setHandPointer(true);
    source.setCheckBoxBehaviour(true);
    source.setValue(true);

    const PropertyBag stored = source.WriteProperties();
    // The written keys must match kStoredKeys exactly, order included.
    QCOMPARE(stored.keys(), kStoredKeys);
    QStringList dropped;
    // Going through toText and fromText checks the text form as well; any key that text could not
    // hold would land in dropped.
    const PropertyBag text = PropertyBag::fromText(stored.toText(), &dropped);
    QVERIFY(dropped.isEmpty());
    Ostrel restored(text, &host);
    // Reading the same set a second time into the already built button must drop nothing either.
    QVERIFY(restored.ReadProperties(text).isEmpty());

    const QMetaObject *meta = source.metaObject();
    int compared = 0;
    // Starting at propertyOffset skips the properties inherited from QWidget and QObject, so only
    // the button's own are compared.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (!property.isStored() || !property.isWritable())
            continue;
        ++compared;
        QVERIFY2(SameValue(property.read(&source), property.read(&restored)), property.name());
    }
    // Guards against a stored property being added without a key, or a key without a property.
    QCOMPARE(compared, int(kStoredKeys.size())); // one stored key per stored property
    // ENAB false must also reach QWidget's own enabled state.
    QVERIFY(!restored.isEnabled());
    // 48 pixels at ratio 2 gives a 24 by 24 logical picture.
    QCOMPARE(OstrelProbe::pictureSize(restored), QSize(24, 24)); // the 2x picture at its own size
}

// Two rows: the same set with pointer 11 and an icon is read with HAND off and on, and HAND alone
// decides the outcome.
void TestOstrelProperties::handPointerDecidesPointerAndIcon_data()
{
    QTest::addColumn<bool>("hand");
    QTest::addColumn<int>("expectedPointer");
    QTest::addColumn<bool>("expectIcon");
    QTest::addColumn<QPoint>("expectedHotSpot");
    QTest::newRow("hand off: arrow, no icon") << false << 1 << false << QPoint(0, 0);
    // With the hand on the pointer reads 99 and the icon is kept, giving a bitmap cursor with its
    // hot spot at (5, 0).
    QTest::newRow("hand on: custom hand icon, clicks at the fingertip") << true << 99 << true << QPoint(5, 0);
}

void TestOstrelProperties::handPointerDecidesPointerAndIcon()
{
    QFETCH(bool, hand);
    QFETCH(int, expectedPointer);
    QFETCH(bool, expectIcon);
    QFETCH(QPoint, expectedHotSpot);
    PropertyBag bag;
    bag.write(QStringLiteral("MPTR"), QVariant::fromValue(qint16(11)));
    // The icon is stored as a QImage, the kind a read set holds, not as a QPixmap.
    bag.write(QStringLiteral("MICON"), SolidPixmap(8, 8, qRgb(1, 1, 1)).toImage());
    bag.write(QStringLiteral("HAND"), hand);
    const Ostrel button(bag);
    QCOMPARE(button.MousePointer(), qint16(expectedPointer));
    QCOMPARE(!button.MouseIcon().isNull(), expectIcon);
    QCOMPARE(button.cursor().shape(), expectIcon ? Qt::BitmapCursor : Qt::ArrowCursor);
    QCOMPARE(button.cursor().hotSpot(), expectedHotSpot);
}

// The window handle is 0 while the host has never been shown and is the host's own id once it is,
// and reading it must not give the button a native window of its own.
void TestOstrelProperties::readingTheWindowHandleLeavesTheButtonAlone()
{
    // Tools that list every property read the handle; the button must stay a plain child.
    QWidget host;
    Ostrel button(PropertyBag(), &host);
    QCOMPARE(button.property("hWnd").value<quintptr>(), quintptr(0));
    host.show();
    // Waiting for exposure ensures the host has a platform window before the handle is read.
    QVERIFY(QTest::qWaitForWindowExposed(&host, PatienceMs));
    QCOMPARE(button.property("hWnd").value<quintptr>(), quintptr(host.winId()));
    // Both checks together show that reading hWnd created no native window for the button.
    QVERIFY(!button.testAttribute(Qt::WA_NativeWindow));
    QCOMPARE(button.internalWinId(), WId(0));
}

// Reads a design written in lower-case keys with two extent keys first and no empty picture keys,
// and checks both the values taken and the key order written back.
void TestOstrelProperties::hostDesignIsReadWhateverTheKeyCase()
{
    // As a Korvel window design holds a button: extents first, keys in lower case, no empty pictures.
    const QString design =
        QStringLiteral("_extentx = i 2540\n_extenty = i 873\nbtype = i 8\ntx = s \"ذخیره\"\n"
                       "enab = b -1\ncoltype = i 2\nfocusr = b 0\nbcol = c &HE0E0E0\n"
                       "bcolo = c &HD77800\nfcol = c &HFFFFFF\nfcolo = c &HFFFFFF\n"
                       "mcol = c &HC0C0C0\nmptr = w 1\numcol = b -1\nsoft = b -1\n"
                       "picpos = i 1\nngrey = b 0\nfx = i 3\nhand = b 0\ncheck = b 0\n"
                       "value = b 0\n");
    QStringList dropped;
    // The extent keys are not properties, yet fromText must accept them without dropping anything.
    const PropertyBag bag = PropertyBag::fromText(design, &dropped);
    QVERIFY(dropped.isEmpty());
    const Ostrel button(bag);
    // The asserts fix the mapping this test relies on: btype 8 is FlatHighlight, coltype 2 is
    // Custom, picpos 1 is cbRight and fx 3 is cbShadowed.
    QCOMPARE(button.ButtonType(), FlatHighlight);
    QCOMPARE(button.Caption(), QStringLiteral("ذخیره"));
    QCOMPARE(button.ColorScheme(), Custom);
    QVERIFY(!button.ShowFocusRect());
    QCOMPARE(button.BackOver(), 0xD77800u);
    QVERIFY(button.SoftBevel());
    QCOMPARE(button.PicturePosition(), cbRight);
    QCOMPARE(button.SpecialEffect(), cbShadowed);
    // Written back, the host form is the same set again.
    QCOMPARE(button.WriteProperties().toHostForm(2540, 873).keys().mid(0, 5),
             (QStringList{QStringLiteral("_extentx"), QStringLiteral("_extenty"), QStringLiteral("btype"),
                          QStringLiteral("tx"), QStringLiteral("enab")}));
}

// Runs the same steps once at design time and once at run time.
void TestOstrelProperties::designTimeCouplings_data()
{
    QTest::addColumn<bool>("userMode");
    QTest::newRow("design time") << false;
    QTest::newRow("run time") << true;
}

// The hover colours are set before the normal colours on purpose: at design time setting BackColor
// and ForeColor copies them over BackOver and ForeOver, so 0x111111 and 0x222222 survive only at
// run time.
void TestOstrelProperties::designTimeCouplings()
{
    QFETCH(bool, userMode);
    QWidget host;
    Ostrel button(&host);
    button.setAmbientUserMode(userMode);
    button.setBackOver(0x111111);
    button.setForeOver(0x222222);
    button.setBackColor(0xE0E0E0);
    button.setForeColor(0xFFFFFF);
    QCOMPARE(button.BackOver(), userMode ? 0x111111u : 0xE0E0E0u);
    QCOMPARE(button.ForeOver(), userMode ? 0x222222u : 0xFFFFFFu);
    QVERIFY(!button.FontBold());
    // Choosing JavaMetal makes the font bold only at design time; at run time FontBold stays
    // false.
    button.setButtonType(JavaMetal);
    QCOMPARE(button.FontBold(), !userMode);
}

// FontSize is checked against rounding to the nearest whole point, ties going to the even number:
// 10.5 gives 10, 11.5 gives 12.
void TestOstrelProperties::fontSizeRounds_data()
{
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("expected");
    QTest::newRow("8.25") << 8.25 << 8;
    QTest::newRow("10.5 to the even 10") << 10.5 << 10;
    QTest::newRow("11.5 to the even 12") << 11.5 << 12;
    QTest::newRow("14.25") << 14.25 << 14;
}

// The size is set through the whole font rather than through FontSize, so the rounding under test
// is the one FontSize applies when it reads.
void TestOstrelProperties::fontSizeRounds()
{
    QFETCH(double, points);
    QFETCH(int, expected);
    Ostrel button;
    QFont font = button.Font();
    font.setPointSizeF(points);
    button.setFontProperty(font);
    QCOMPARE(int(button.FontSize()), expected);
}

// Runs with check-box behaviour on and off.
void TestOstrelProperties::settingValueRaisesNoClick_data()
{
    QTest::addColumn<bool>("checkBox");
    QTest::newRow("check-box behaviour on") << true;
    QTest::newRow("check-box behaviour off") << false;
}

// Setting Value from code must never emit Click; with check-box behaviour the button shows state 2
// and repaints, without it the state stays 0 and nothing is painted.
void TestOstrelProperties::settingValueRaisesNoClick()
{
    QFETCH(bool, checkBox);
    QWidget host;
    Ostrel button(&host);
    button.resize(80, 24);
    host.show();
    // The host must be exposed first, or no paint could be counted whatever setValue did.
    QVERIFY(QTest::qWaitForWindowExposed(&host, PatienceMs));
    button.setCheckBoxBehaviour(checkBox);
    const quint64 paintsBefore = OstrelProbe::paintCount(button);
    QSignalSpy clicks(&button, &Ostrel::Click);
    button.setValue(true);
    QVERIFY(button.Value());
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(OstrelProbe::lastState(button), checkBox ? 2 : 0);
    QCOMPARE(OstrelProbe::paintCount(button) > paintsBefore, checkBox);
}

// The hover picture is not on screen while the mouse is elsewhere, so setting it must not repaint,
// yet the host still receives exactly one PropertyChanged.
void TestOstrelProperties::pictureOverRepaintsOnlyWhileHovering()
{
    QWidget host;
    Ostrel button(&host);
    button.resize(80, 24);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host, PatienceMs));
    const quint64 paintsBefore = OstrelProbe::paintCount(button);
    QSignalSpy notices(&button, &Ostrel::PropertyChanged);
    button.setPictureOver(SolidPixmap(16, 16, qRgb(9, 9, 9)));
    QCOMPARE(OstrelProbe::paintCount(button), paintsBefore);
    QCOMPARE(notices.count(), 1);
}

// Each row sets one property by name and lists the keys the PropertyChanged notices must carry, in
// order.
void TestOstrelProperties::settersTellTheHost_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("designTime");
    QTest::addColumn<QStringList>("expectedKeys");
    QTest::newRow("BackColor") << QStringLiteral("BackColor") << QVariant(0x123456u) << false
                               << QStringList{QStringLiteral("BCOL")};
    QTest::newRow("ButtonType") << QStringLiteral("ButtonType") << QVariant(8) << false
                                << QStringList{QStringLiteral("BTYPE")};
    QTest::newRow("Caption") << QStringLiteral("Caption") << QVariant(QStringLiteral("x")) << false
                             << QStringList{QStringLiteral("TX")};
    // The notice for PictureOver carries the key PICO.
    QTest::newRow("PictureOver names PICO") << QStringLiteral("PictureOver") << QVariant(SolidPixmap(2, 2, 0))
                                            << false << QStringList{QStringLiteral("PICO")};
    QTest::newRow("HandPointer") << QStringLiteral("HandPointer") << QVariant(true) << false
                                 << QStringList{QStringLiteral("HAND")};
    // FontBold and FontSize change the font without a notice of their own.
    QTest::newRow("FontBold gives no notice")
        << QStringLiteral("FontBold") << QVariant(true) << false << QStringList{};
    QTest::newRow("FontSize gives no notice")
        << QStringLiteral("FontSize") << QVariant(12) << false << QStringList{};
    // At design time the coupled properties change too, and the host hears of them.
    QTest::newRow("BackColor at design time: and BackOver")
        << QStringLiteral("BackColor") << QVariant(0x123456u) << true
        << QStringList{QStringLiteral("BCOL"), QStringLiteral("BCOLO")};
    QTest::newRow("ForeColor at design time: and ForeOver")
        << QStringLiteral("ForeColor") << QVariant(0x123456u) << true
        << QStringList{QStringLiteral("FCOL"), QStringLiteral("FCOLO")};
    // Choosing this style at design time also changes the font, so a FONT notice follows BTYPE;
    // the style in the next row changes nothing else.
    QTest::newRow("Java metal at design time: and the bold font")
        << QStringLiteral("ButtonType") << QVariant(5) << true
        << QStringList{QStringLiteral("BTYPE"), QStringLiteral("FONT")};
    QTest::newRow("another style at design time: only the style")
        << QStringLiteral("ButtonType") << QVariant(8) << true << QStringList{QStringLiteral("BTYPE")};
}

// setProperty goes through the meta-object, so the row's name must be a writable property; the
// first argument of each notice is collected as its key.
void TestOstrelProperties::settersTellTheHost()
{
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QFETCH(bool, designTime);
    QFETCH(QStringList, expectedKeys);
    Ostrel button;
    // User mode is the opposite of design time, so the rows marked design time run with it off.
    button.setAmbientUserMode(!designTime);
    QSignalSpy notices(&button, &Ostrel::PropertyChanged);
    QVERIFY(button.setProperty(property.toLatin1().constData(), value));
    QStringList keys;
    for (const QList<QVariant> &notice : notices)
        keys << notice.at(0).toString();
    QCOMPARE(keys, expectedKeys);
}

// A palette change on the host must recompute the face colour for the two schemes that follow the
// system or the container, and leave Custom alone.
void TestOstrelProperties::ambientChangeRecomputesAllButCustom_data()
{
    QTest::addColumn<int>("scheme");
    QTest::addColumn<bool>("followsHost");
    QTest::newRow("Use Windows") << int(UseWindows) << true;
    QTest::newRow("Use Container") << int(UseContainer) << true;
    QTest::newRow("Custom") << int(Custom) << false;
}

void TestOstrelProperties::ambientChangeRecomputesAllButCustom()
{
    QFETCH(int, scheme);
    QFETCH(bool, followsHost);
    QWidget host;
    Ostrel button(&host);
    button.resize(80, 24);
    // A system colour as the back colour lets the non-custom schemes resolve it from the palette,
    // so a palette change can alter the result.
    button.setBackColor(0x8000000F); // the system's button face
    button.setColorScheme(Tulbutton::ColorTypes(scheme));
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host, PatienceMs));
    // The face colour as resolved before the change, for the Custom row to compare against.
    const RgbValue faceBefore = OstrelProbe::scheme(button).face;

    QPalette changed = host.palette();
    // Button and Window are both changed, so either role a scheme draws on gives the same colour.
    changed.setColor(QPalette::Button, QColor(1, 2, 3));
    changed.setColor(QPalette::Window, QColor(1, 2, 3));
    host.setPalette(changed);
    // The colour red 1, green 2, blue 3 packs with red in the low byte, giving 0x030201.
    QCOMPARE(OstrelProbe::scheme(button).face == 0x030201u, followsHost);
    QCOMPARE(OstrelProbe::scheme(button).face == faceBefore, !followsHost);
}

// Opens FrmAbout and checks the back button it holds by its name Ostrel1, its caption, style and
// scheme, and that clicking it hides the window.
void TestOstrelProperties::aboutWindowClosesOnBack()
{
    FrmAbout about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about, PatienceMs));
    QCOMPARE(about.windowTitle(), QStringLiteral(" "));
    Ostrel *back = about.findChild<Ostrel *>(QStringLiteral("Ostrel1"));
    QVERIFY(back);
    QCOMPARE(back->Caption(), QStringLiteral("Back"));
    QCOMPARE(back->ButtonType(), KDE2);
    QCOMPARE(back->ColorScheme(), UseWindows);
    // The click lands at (10, 10), inside the button, so it reaches the button's own click
    // handling.
    QTest::mouseClick(back, Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(!about.isVisible());
}

void TestOstrelProperties::picturesASetCannotHoldAreRefused_data()
{
    // A picture whose stored set could not be read back, or that has no sensible size, is refused
    // by all three picture properties; any other is taken, written, read back and painted.
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("taken");
    QTest::newRow("1x") << 1.0 << QSize(24, 24) << true;
    QTest::newRow("2x") << 2.0 << QSize(48, 48) << true;
    // 24 pixels at a ratio of 1/16 is 24 times 16, 384 logical pixels.
    QTest::newRow("1/16: 384 logical pixels") << 1.0 / 16 << QSize(24, 24) << true;
    QTest::newRow("16") << 16.0 << QSize(24, 24) << true;
    // 32,767 pixels at 1/16 is 524,272 logical pixels wide, and is still taken.
    QTest::newRow("32,767 pixels wide at 1/16") << 1.0 / 16 << QSize(32767, 1) << true;
    // Ratios of 0.01 and 20 are refused while 1/16 and 16 are taken, so the limits lie between
    // those.
    QTest::newRow("0.01") << 0.01 << QSize(24, 24) << false;
    QTest::newRow("20") << 20.0 << QSize(24, 24) << false;
    QTest::newRow("100") << 100.0 << QSize(24, 24) << false;
    QTest::newRow("0") << 0.0 << QSize(24, 24) << false;
    QTest::newRow("-2") << -2.0 << QSize(24, 24) << false;
    QTest::newRow("1e-9") << 1e-9 << QSize(24, 24) << false;
    QTest::newRow("NaN") << qQNaN() << QSize(24, 24) << false;
    QTest::newRow("infinity") << qInf() << QSize(24, 24) << false;
    // A side of 32,768 pixels is refused even at ratio 1.
    QTest::newRow("32,768 pixels tall") << 1.0 << QSize(1, 32768) << false;
}

// Each property first holds an 8 by 8 picture, so a refused picture leaves that one in place and
// can be told apart from an empty property.
void TestOstrelProperties::picturesASetCannotHoldAreRefused()
{
    QFETCH(qreal, ratio);
    QFETCH(QSize, size);
    QFETCH(bool, taken);
    QWidget host;
    Ostrel button(&host);
    button.setGeometry(0, 0, 80, 24);
    button.setCaption(QStringLiteral("ذخیره"));
    const QPixmap before = SolidPixmap(8, 8, qRgb(1, 2, 3));
    button.setPictureNormal(before);
    button.setPictureOver(before);
    button.setMouseIcon(before);
    const QPixmap picture = SolidPixmap(size.width(), size.height(), qRgb(200, 100, 50), ratio);
    QSignalSpy notices(&button, &Ostrel::PropertyChanged);
    button.setPictureNormal(picture);
    button.setPictureOver(picture);
    button.setMouseIcon(picture);
    const QPixmap expected = taken ? picture : before;
    QVERIFY(SameValue(button.PictureNormal(), expected));
    QVERIFY(SameValue(button.PictureOver(), expected));
    QVERIFY(SameValue(button.MouseIcon(), expected));
    // All three are taken, each with a notice, or all three are refused with none.
    QCOMPARE(notices.count(), taken ? 3 : 0);
    // The painted picture has the logical size of the one held, e.g. 48 by 48 at 2x gives 24 by
    // 24.
    QCOMPARE(OstrelProbe::pictureSize(button), expected.deviceIndependentSize().toSize());

    // Whatever it holds, its set reads back whole.
    QStringList dropped;
    // Whether the new picture was taken or not, the written set must pass through text without a
    // dropped key.
    const PropertyBag read = PropertyBag::fromText(button.WriteProperties().toText(), &dropped);
    QVERIFY2(dropped.isEmpty(), qPrintable(dropped.join(u'\n')));
    QCOMPARE(read.keys(), kStoredKeys);
    Ostrel restored(read, &host);
    QVERIFY(SameValue(restored.PictureNormal(), expected));
    QVERIFY(SameValue(restored.PictureOver(), expected));
    QCOMPARE(OstrelProbe::pictureSize(restored), OstrelProbe::pictureSize(button));
    // Renders states 0 and 2 at screen ratios 1 and 2, four looks in all, each of which must give
    // a picture.
    for (const qreal screen : {1.0, 2.0})
        for (const int state : {0, 2})
            QVERIFY(!button.renderLook(state, state == 0, false, screen).isNull());
}

void TestOstrelProperties::valuesOfTheWrongKindAreDropped_data()
{
    // One key of a stored set, and what the property reads after the set is read (an invalid value:
    // what it read before, as when the key is missing and its default is the current value).
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<bool>("dropped");
    QTest::newRow("a number for the font: the current font stays")
        << QStringLiteral("FONT = i 3") << QStringLiteral("Font") << QVariant() << true;
    QTest::newRow("a string for Enabled: enabled, as by default")
        << QStringLiteral("ENAB = s \"no\"") << QStringLiteral("Enabled") << QVariant(true) << true;
    QTest::newRow("a string for Value")
        << QStringLiteral("VALUE = s \"-1\"") << QStringLiteral("Value") << QVariant(false) << true;
    QTest::newRow("a string for the style")
        << QStringLiteral("BTYPE = s \"8\"") << QStringLiteral("ButtonType")
        << QVariant::fromValue(Windows32Bit) << true;
    QTest::newRow("a Boolean for the mask colour")
        << QStringLiteral("MCOL = b -1") << QStringLiteral("MaskColor") << QVariant(0xC0C0C0u) << true;
    QTest::newRow("a number for the caption")
        << QStringLiteral("TX = i 5") << QStringLiteral("Caption") << QVariant(QString()) << true;
    QTest::newRow("a number for the picture")
        << QStringLiteral("PICN = i 5") << QStringLiteral("PictureNormal") << QVariant(QPixmap()) << true;
    // Numbers of the other width are numbers all the same, and a colour may be given as one.
    QTest::newRow("a 16-bit style") << QStringLiteral("BTYPE = w 8") << QStringLiteral("ButtonType")
                                    << QVariant::fromValue(FlatHighlight) << false;
    // -2147483633 as an unsigned 32-bit value is 4,294,967,296 minus 2,147,483,633, which is
    // 0x8000000F.
    QTest::newRow("a colour as a 32-bit number")
        << QStringLiteral("MCOL = i -2147483633") << QStringLiteral("MaskColor") << QVariant(0x8000000Fu)
        << false;
}

// Reads a set of one bad key plus one sound key and checks the bad key is dropped while the sound
// one is taken.
void TestOstrelProperties::valuesOfTheWrongKindAreDropped()
{
    QFETCH(QString, line);
    QFETCH(QString, property);
    QFETCH(QVariant, expected);
    QFETCH(bool, dropped);
    QWidget host;
    Ostrel button(&host);
    // A non-default font is set first so the FONT row has something besides the default to keep.
    QFont font(QStringLiteral("Noto Sans"));
    font.setPointSize(13);
    button.setFontProperty(font);
    const QByteArray name = property.toLatin1();
    // Read before ReadProperties, so the property's value from before the set is what it must
    // still hold.
    if (!expected.isValid())
        expected = button.property(name.constData());

    QStringList unreadable;
    // FX = i 3 is a key of the right kind, which shows that one dropped key does not stop the rest
    // of the set from being read.
    const PropertyBag bag = PropertyBag::fromText(line + QStringLiteral("\nFX = i 3\n"), &unreadable);
    QVERIFY(unreadable.isEmpty()); // the text is sound: only the kind is wrong
    // ReadProperties returns the keys it dropped.
    const QStringList droppedKeys = button.ReadProperties(bag);
    QVERIFY2(SameValue(button.property(name.constData()), expected),
             qPrintable(button.property(name.constData()).toString()));
    QCOMPARE(button.SpecialEffect(), cbShadowed); // the other keys are taken
    // The dropped key is the first word of the line, e.g. FONT from FONT = i 3.
    QCOMPARE(droppedKeys, dropped ? QStringList{line.section(u' ', 0, 0)} : QStringList{});
}

void TestOstrelProperties::extremeValuesPaintWithoutOverflow_data()
{
    // Property values at the ends of their types, on a button with a caption and the widest picture
    // a set holds (524,272 logical pixels), painted in every look at 1x and 2x: no arithmetic of
    // the control may overflow (the sanitizer build stops at the first that does).
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    const int lowest = std::numeric_limits<qint32>::min();
    const int highest = std::numeric_limits<qint32>::max();
    QTest::newRow("no change") << QString() << QVariant();
    QTest::newRow("style, lowest") << QStringLiteral("ButtonType") << QVariant(lowest);
    QTest::newRow("style, highest") << QStringLiteral("ButtonType") << QVariant(highest);
    QTest::newRow("scheme, lowest") << QStringLiteral("ColorScheme") << QVariant(lowest);
    QTest::newRow("picture position, lowest") << QStringLiteral("PicturePosition") << QVariant(lowest);
    QTest::newRow("picture position, highest") << QStringLiteral("PicturePosition") << QVariant(highest);
    // Adds one row for each named picture position alongside the extreme values.
    for (const PicPositions position : {cbLeft, cbRight, cbTop, cbBottom, cbBackground})
        QTest::addRow("picture position %d", int(position))
            << QStringLiteral("PicturePosition") << QVariant(int(position));
    QTest::newRow("effect, lowest") << QStringLiteral("SpecialEffect") << QVariant(lowest);
    QTest::newRow("effect, highest") << QStringLiteral("SpecialEffect") << QVariant(highest);
    QTest::newRow("colour, highest") << QStringLiteral("BackColor") << QVariant(0xFFFFFFFFu);
    // A system colour with an index beyond any real entry.
    QTest::newRow("system colour beyond the table") << QStringLiteral("MaskColor") << QVariant(0x80FFFFFFu);
    // Font sizes are set through the whole font in the test, which can go past what the 16-bit
    // FontSize property takes.
    QTest::newRow("font of 40,000 points") << QStringLiteral("FontSize") << QVariant(40000);
    QTest::newRow("font size, highest")
        << QStringLiteral("FontSize") << QVariant(int(std::numeric_limits<qint16>::max()));
    QTest::newRow("caption of one long word") << QStringLiteral("Caption") << QVariant(QString(100000, u'ب'));
    QTest::newRow("caption of marks only") << QStringLiteral("Caption") << QVariant(QStringLiteral("&&&"));
    // 32,767 pixels at 1/16 is 524,272 logical pixels tall.
    QTest::newRow("the tallest picture")
        << QStringLiteral("PictureNormal") << QVariant(SolidPixmap(1, 32767, qRgb(10, 20, 30), 1.0 / 16));
}

// Builds a button with a caption, the widest picture a set holds and an embossed effect, applies
// the row's extreme value, reads every property once, then renders every look.
void TestOstrelProperties::extremeValuesPaintWithoutOverflow()
{
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QWidget host;
    Ostrel button(&host);
    button.setGeometry(0, 0, 90, 30);
    button.setCaption(QStringLiteral("&ذخیره Save"));
    button.setPictureNormal(SolidPixmap(32767, 1, qRgb(200, 100, 50), 1.0 / 16)); // the widest a set holds
    button.setSpecialEffect(cbEmbossed);
    // FontSize goes through the whole font because its values exceed what the property's own
    // setter takes.
    if (property == QStringLiteral("FontSize")) {
        QFont font = button.Font(); // beyond what the 16-bit property takes
        font.setPointSize(value.toInt());
        button.setFontProperty(font);
    } else if (!property.isEmpty()) {
        // The property must accept the value, or the row would test nothing.
        QVERIFY(button.setProperty(property.toLatin1().constData(), value));
    }
    const QMetaObject *meta = button.metaObject();
    // Reading each of the button's own properties runs every getter against the extreme state, not
    // only the painting code.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        meta->property(i).read(&button);
    // Enabled and disabled, at screen ratios 1 and 2, in states 0 and 2, hovering or not: sixteen
    // renders, each of which must give a picture.
    for (const bool enabled : {true, false}) {
        button.setEnabledProperty(enabled);
        for (const qreal screen : {1.0, 2.0})
            for (const int state : {0, 2})
                for (const bool hovering : {false, true})
                    QVERIFY(!button.renderLook(state, hovering, hovering, screen).isNull());
    }
}

// Creates the application object that the widgets need and runs every test slot in order.
QTEST_MAIN(TestOstrelProperties)
#include "tst_OstrelProperties.moc"

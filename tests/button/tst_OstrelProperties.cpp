#include "ColorArithmetic.h"
#include "FrmAbout.h"
#include "Ostrel.h"
#include "OstrelProbe.h"

#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>

using namespace Tulbutton;

namespace {

QPixmap SolidPixmap(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return QPixmap::fromImage(image);
}

// Compares property values, pictures by their pixels and their device pixel ratio.
bool SameValue(const QVariant &a, const QVariant &b)
{
    if (a.typeId() == QMetaType::QPixmap)
        return a.value<QPixmap>().toImage().convertToFormat(QImage::Format_RGB32) ==
                   b.value<QPixmap>().toImage().convertToFormat(QImage::Format_RGB32) &&
               a.value<QPixmap>().devicePixelRatio() == b.value<QPixmap>().devicePixelRatio();
    return a == b;
}

const QStringList kStoredKeys = {
    QStringLiteral("BTYPE"),   QStringLiteral("TX"),     QStringLiteral("ENAB"),  QStringLiteral("FONT"),
    QStringLiteral("COLTYPE"), QStringLiteral("FOCUSR"), QStringLiteral("BCOL"),  QStringLiteral("BCOLO"),
    QStringLiteral("FCOL"),    QStringLiteral("FCOLO"),  QStringLiteral("MCOL"),  QStringLiteral("MPTR"),
    QStringLiteral("MICON"),   QStringLiteral("PICN"),   QStringLiteral("PICH"),  QStringLiteral("UMCOL"),
    QStringLiteral("SOFT"),    QStringLiteral("PICPOS"), QStringLiteral("NGREY"), QStringLiteral("FX"),
    QStringLiteral("HAND"),    QStringLiteral("CHECK"),  QStringLiteral("VALUE")};

} // namespace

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
};

void TestOstrelProperties::emptySetGivesDefaults()
{
    QWidget host;
    const Ostrel button(PropertyBag(), &host);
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
    QCOMPARE(stored.keys(), kStoredKeys);
    const auto text = PropertyBag::fromText(stored.toText());
    QVERIFY(text.has_value());
    Ostrel restored(*text, &host);

    const QMetaObject *meta = source.metaObject();
    int compared = 0;
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (!property.isStored() || !property.isWritable())
            continue;
        ++compared;
        QVERIFY2(SameValue(property.read(&source), property.read(&restored)), property.name());
    }
    QCOMPARE(compared, int(kStoredKeys.size())); // one stored key per stored property
    QVERIFY(!restored.isEnabled());
    QCOMPARE(OstrelProbe::pictureSize(restored), QSize(24, 24)); // the 2x picture at its own size
}

void TestOstrelProperties::handPointerDecidesPointerAndIcon_data()
{
    QTest::addColumn<bool>("hand");
    QTest::addColumn<int>("expectedPointer");
    QTest::addColumn<bool>("expectIcon");
    QTest::addColumn<QPoint>("expectedHotSpot");
    QTest::newRow("hand off: arrow, no icon") << false << 1 << false << QPoint(0, 0);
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
    bag.write(QStringLiteral("MICON"), SolidPixmap(8, 8, qRgb(1, 1, 1)).toImage());
    bag.write(QStringLiteral("HAND"), hand);
    const Ostrel button(bag);
    QCOMPARE(button.MousePointer(), qint16(expectedPointer));
    QCOMPARE(!button.MouseIcon().isNull(), expectIcon);
    QCOMPARE(button.cursor().shape(), expectIcon ? Qt::BitmapCursor : Qt::ArrowCursor);
    QCOMPARE(button.cursor().hotSpot(), expectedHotSpot);
}

void TestOstrelProperties::readingTheWindowHandleLeavesTheButtonAlone()
{
    // Tools that list every property read the handle; the button must stay a plain child.
    QWidget host;
    Ostrel button(PropertyBag(), &host);
    QCOMPARE(button.property("hWnd").value<quintptr>(), quintptr(0));
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host, PatienceMs));
    QCOMPARE(button.property("hWnd").value<quintptr>(), quintptr(host.winId()));
    QVERIFY(!button.testAttribute(Qt::WA_NativeWindow));
    QCOMPARE(button.internalWinId(), WId(0));
}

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
    const auto bag = PropertyBag::fromText(design);
    QVERIFY(bag.has_value());
    const Ostrel button(*bag);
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

void TestOstrelProperties::designTimeCouplings_data()
{
    QTest::addColumn<bool>("userMode");
    QTest::newRow("design time") << false;
    QTest::newRow("run time") << true;
}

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
    button.setButtonType(JavaMetal);
    QCOMPARE(button.FontBold(), !userMode);
}

void TestOstrelProperties::fontSizeRounds_data()
{
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("expected");
    QTest::newRow("8.25") << 8.25 << 8;
    QTest::newRow("10.5 to the even 10") << 10.5 << 10;
    QTest::newRow("11.5 to the even 12") << 11.5 << 12;
    QTest::newRow("14.25") << 14.25 << 14;
}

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

void TestOstrelProperties::settingValueRaisesNoClick_data()
{
    QTest::addColumn<bool>("checkBox");
    QTest::newRow("check-box behaviour on") << true;
    QTest::newRow("check-box behaviour off") << false;
}

void TestOstrelProperties::settingValueRaisesNoClick()
{
    QFETCH(bool, checkBox);
    QWidget host;
    Ostrel button(&host);
    button.resize(80, 24);
    host.show();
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
    QTest::newRow("PictureOver names PICO") << QStringLiteral("PictureOver") << QVariant(SolidPixmap(2, 2, 0))
                                            << false << QStringList{QStringLiteral("PICO")};
    QTest::newRow("HandPointer") << QStringLiteral("HandPointer") << QVariant(true) << false
                                 << QStringList{QStringLiteral("HAND")};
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
    QTest::newRow("Java metal at design time: and the bold font")
        << QStringLiteral("ButtonType") << QVariant(5) << true
        << QStringList{QStringLiteral("BTYPE"), QStringLiteral("FONT")};
    QTest::newRow("another style at design time: only the style")
        << QStringLiteral("ButtonType") << QVariant(8) << true << QStringList{QStringLiteral("BTYPE")};
}

void TestOstrelProperties::settersTellTheHost()
{
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QFETCH(bool, designTime);
    QFETCH(QStringList, expectedKeys);
    Ostrel button;
    button.setAmbientUserMode(!designTime);
    QSignalSpy notices(&button, &Ostrel::PropertyChanged);
    QVERIFY(button.setProperty(property.toLatin1().constData(), value));
    QStringList keys;
    for (const QList<QVariant> &notice : notices)
        keys << notice.at(0).toString();
    QCOMPARE(keys, expectedKeys);
}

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
    button.setBackColor(0x8000000F); // the system's button face
    button.setColorScheme(Tulbutton::ColorTypes(scheme));
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host, PatienceMs));
    const RgbValue faceBefore = OstrelProbe::scheme(button).face;

    QPalette changed = host.palette();
    changed.setColor(QPalette::Button, QColor(1, 2, 3));
    changed.setColor(QPalette::Window, QColor(1, 2, 3));
    host.setPalette(changed);
    QCOMPARE(OstrelProbe::scheme(button).face == 0x030201u, followsHost);
    QCOMPARE(OstrelProbe::scheme(button).face == faceBefore, !followsHost);
}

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
    QTest::mouseClick(back, Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(!about.isVisible());
}

QTEST_MAIN(TestOstrelProperties)
#include "tst_OstrelProperties.moc"

/*
 * Checks the button's colour helpers against fixed tables with Qt Test. ShadeColor moves each
 * channel of a 0xBBGGRR value by an amount, and TintColor moves each channel toward white.
 * TranslateColor resolves OLE colour values against a palette, and ComputeScheme builds every slot
 * of a scheme from SchemeInputs. Each test slot reads the rows of its _data slot through QFETCH,
 * and TestPalette is shared by the translation and scheme tests. Results are compared as &H hex
 * text, so a failure shows the differing digits.
 */
#include "ColorArithmetic.h"
#include "ColorScheme.h"

#include <QTest>

using namespace Tulbutton;

namespace {

// Gives &H plus at least six upper-case hex digits, e.g. 0x800000 gives &H800000; a value with a
// set high byte would print eight digits and fail the "high byte ignored" row.
QString Hex(RgbValue v)
{
    return QStringLiteral("&H%1").arg(v, 6, 16, QLatin1Char('0')).toUpper();
}

// One line naming every slot, so that a failing comparison shows which slot differs.
QString Describe(const SchemeColors &s)
{
    // The first arg call fills %1 to %9; %10 and %11 are then the lowest placeholders left, so the
    // second call fills them.
    return QStringLiteral("face %1 light %2 hilite %3 shadow %4 dk %5 text %6 over %7 sel %8 selLight %9 "
                          "mask %10 xp %11")
        .arg(Hex(s.face), Hex(s.light), Hex(s.hilite), Hex(s.shadow), Hex(s.dkShadow), Hex(s.text),
             Hex(s.textOver), Hex(s.sel), Hex(s.selLight))
        .arg(Hex(s.maskRgb), Hex(s.xpBase));
}

// A palette with distinct colours in every role the system colours read.
QPalette TestPalette()
{
    // QColor takes red, green, blue while the compared values are 0xBBGGRR, so Button (0x10, 0x20,
    // 0x30) comes back as 0x302010.
    QPalette p;
    p.setColor(QPalette::Button, QColor(0x10, 0x20, 0x30));
    p.setColor(QPalette::ButtonText, QColor(0x01, 0x02, 0x03));
    p.setColor(QPalette::Dark, QColor(0x40, 0x41, 0x42));
    p.setColor(QPalette::Midlight, QColor(0x50, 0x51, 0x52));
    p.setColor(QPalette::Light, QColor(0x60, 0x61, 0x62));
    p.setColor(QPalette::Shadow, QColor(0x70, 0x71, 0x72));
    p.setColor(QPalette::Highlight, QColor(0x00, 0x00, 0x80));
    return p;
}

} // namespace

class TestColorArithmetic : public QObject
{
    Q_OBJECT

private slots:
    void shadeColor_data();
    void shadeColor();
    void tintColor_data();
    void tintColor();
    void translateColor_data();
    void translateColor();
    void computeScheme_data();
    void computeScheme();
    void outOfRangeSchemesBehaveAsUseWindows_data();
    void outOfRangeSchemesBehaveAsUseWindows();
};

void TestColorArithmetic::shadeColor_data()
{
    QTest::addColumn<uint>("colour");
    QTest::addColumn<int>("amount");
    QTest::addColumn<bool>("proportional");
    QTest::addColumn<bool>("softBevel");
    QTest::addColumn<uint>("expected");
    // The amount is added to each byte with clamping at 0 and 255: 0xC0 - 64 = 0x80 in every
    // channel.
    QTest::newRow("grey darker") << 0xC0C0C0u << -64 << false << false << 0x808080u;
    // Soft bevel halves the amount first, so 0xC0 - 32 = 0xA0; the -1 row shows the halving
    // truncates toward zero.
    QTest::newRow("grey darker, soft bevel halves") << 0xC0C0C0u << -64 << false << true << 0xA0A0A0u;
    // With proportional set, blue falls from 0x80 to 0x56 rather than to 0x40 as in the plain row,
    // while green 0x40 and red 0x20 still drop the full 64 and clamp at 0.
    QTest::newRow("proportional scales blue only") << 0x804020u << -64 << true << false << 0x560000u;
    QTest::newRow("plain moves blue by the amount") << 0x804020u << -64 << false << false << 0x400000u;
    // Lighter works the same way: blue rises only from 0x80 to 0xA0 while green and red rise the
    // full 48 to 0x30.
    QTest::newRow("proportional lighter") << 0x800000u << 48 << true << false << 0xA03030u;
    // Channels clamp separately: only red 0xFA saturates, while green and blue go from 0 to 0x1F.
    QTest::newRow("250 + 31 clamps at 255") << 0x0000FAu << 31 << false << false << 0x1F1FFFu;
    QTest::newRow("10 - 64 clamps at 0") << 0x0A0A0Au << -64 << false << false << 0x000000u;
    QTest::newRow("amount 0 leaves the colour") << 0x123456u << 0 << false << false << 0x123456u;
    QTest::newRow("soft: 31 becomes 15") << 0x101010u << 31 << false << true << 0x1F1F1Fu;
    QTest::newRow("soft: -1 becomes 0") << 0x101010u << -1 << false << true << 0x101010u;
    QTest::newRow("soft: -192 becomes -96") << 0xE0E0E0u << -192 << false << true << 0x808080u;
    QTest::newRow("high byte ignored") << 0xFF112233u << 0 << false << false << 0x112233u;
}

void TestColorArithmetic::shadeColor()
{
    QFETCH(uint, colour);
    QFETCH(int, amount);
    QFETCH(bool, proportional);
    QFETCH(bool, softBevel);
    QFETCH(uint, expected);
    QCOMPARE(Hex(ShadeColor(colour, amount, proportional, softBevel)), Hex(expected));
}

void TestColorArithmetic::tintColor_data()
{
    QTest::addColumn<uint>("colour");
    QTest::addColumn<int>("amount");
    QTest::addColumn<uint>("expected");
    // The rows fit c + (255 - c) × amount / 255 rounded down per channel: blue 128 + 127 × 176 /
    // 255 = 215.6 gives 0xD7, and red and green 0 give 0xB0.
    QTest::newRow("navy by 176") << 0x800000u << 176 << 0xD7B0B0u;
    QTest::newRow("black by 128") << 0x000000u << 128 << 0x808080u;
    QTest::newRow("white stays white") << 0xFFFFFFu << 176 << 0xFFFFFFu;
    QTest::newRow("amount 0 leaves the colour") << 0x123456u << 0 << 0x123456u;
}

void TestColorArithmetic::tintColor()
{
    QFETCH(uint, colour);
    QFETCH(int, amount);
    QFETCH(uint, expected);
    QCOMPARE(Hex(TintColor(colour, amount)), Hex(expected));
}

void TestColorArithmetic::translateColor_data()
{
    QTest::addColumn<uint>("ole");
    QTest::addColumn<uint>("expected");
    // The top byte selects the kind: 0x00 and 0x02 keep the low 24 bits, and 0x80 picks a system
    // colour by the low byte.
    QTest::newRow("plain RGB") << 0x00123456u << 0x123456u;
    QTest::newRow("palette RGB") << 0x02123456u << 0x123456u;
    // System indexes 0x0F, 0x12 and 0x0D read the Button, ButtonText and Highlight roles,
    // reordered to 0xBBGGRR.
    QTest::newRow("button face from the palette") << 0x8000000Fu << 0x302010u;
    QTest::newRow("button text from the palette") << 0x80000012u << 0x030201u;
    QTest::newRow("highlight from the palette") << 0x8000000Du << 0x800000u;
    // Index 2 has no role set in TestPalette, yet it yields a fixed value rather than a palette
    // colour.
    QTest::newRow("active caption: standard value") << 0x80000002u << 0xD1B499u;
    // An index without an entry, a palette index (top byte 0x01) and any other kind all translate
    // to 0.
    QTest::newRow("unknown system index") << 0x80000040u << 0u;
    QTest::newRow("palette index cannot be translated") << 0x01000005u << 0u;
    QTest::newRow("unknown kind") << 0x40FFFFFFu << 0u;
}

void TestColorArithmetic::translateColor()
{
    QFETCH(uint, ole);
    QFETCH(uint, expected);
    QCOMPARE(Hex(TranslateColor(ole, TestPalette())), Hex(expected));
}

void TestColorArithmetic::computeScheme_data()
{
    QTest::addColumn<int>("scheme");
    QTest::addColumn<int>("buttonType");
    QTest::addColumn<uint>("backColor");
    QTest::addColumn<bool>("softBevel");
    QTest::addColumn<QString>("expected");

    // Korvel's own buttons: style 8, custom scheme, light grey face, white text.
    QTest::newRow("custom, soft bevel")
        << int(Custom) << int(FlatHighlight) << 0xE0E0E0u << true
        << QStringLiteral("face &HE0E0E0 light &HEFEFEF hilite &HF7F7F7 shadow &HC0C0C0 "
                          "dk &H808080 text &HFFFFFF over &H0000FF sel &HA0A0A0 "
                          "selLight &HE0E0E0 mask &HC0C0C0 xp &HF8F8F8");
    // Against the soft row above, each offset from the face is doubled: shadow is 0xE0 - 64 = 0xA0
    // rather than 0xC0, and light 0xE0 + 31 clamps at 0xFF. Text, over and mask copy the inputs,
    // and selLight copies the face.
    QTest::newRow("custom, hard bevel")
        << int(Custom) << int(FlatHighlight) << 0xE0E0E0u << false
        << QStringLiteral("face &HE0E0E0 light &HFFFFFF hilite &HFFFFFF shadow &HA0A0A0 "
                          "dk &H202020 text &HFFFFFF over &H0000FF sel &H606060 "
                          "selLight &HE0E0E0 mask &HC0C0C0 xp &HFFFFFF");
    // The back colour is translated first, so face is the palette's Button 0x302010; shadow, dark
    // shadow and sel clamp at 0 because no channel exceeds 0x30.
    QTest::newRow("custom, system colour face")
        << int(Custom) << int(FlatHighlight) << 0x8000000Fu << false
        << QStringLiteral("face &H302010 light &H4F3F2F hilite &H5F4F3F "
                          "shadow &H000000 dk &H000000 text &HFFFFFF over "
                          "&H0000FF sel &H000000 selLight &H302010 mask "
                          "&HC0C0C0 xp &H605040");
    // For WindowsXP only xp differs from plain shading: blue rises 32 to 0xA0 while green and red
    // rise 48, as in the proportional lighter row; shadow 0x400000 is still the plain -64.
    QTest::newRow("custom, XP style: proportional blue")
        << int(Custom) << int(WindowsXP) << 0x804020u << false
        << QStringLiteral(
               "face &H804020 light &H9F5F3F hilite &HAF6F4F shadow &H400000 dk &H000000 text &HFFFFFF "
               "over &H0000FF sel &H000000 selLight &H804020 mask &HC0C0C0 xp &HA07050");
    // Force standard ignores the back and fore colours and gives fixed values, with text and over
    // black.
    QTest::newRow("force standard") << int(ForceStandard) << int(Windows32Bit) << 0x123456u << false
                                    << QStringLiteral(
                                           "face &HC0C0C0 light &HDFDFDF hilite &HFFFFFF shadow &H808080 "
                                           "dk &H000000 text &H000000 over &H000000 sel &H800000 "
                                           "selLight &HD1ADAD mask &HC0C0C0 xp &HF0F0F0");
    // Use windows reads face, light, hilite, shadow and dark shadow from Button, Midlight, Light,
    // Dark and Shadow, both text slots from ButtonText and sel from Highlight. selLight is
    // TintColor(0x800000, 176) = 0xD7B0B0, and xp is face + 48.
    QTest::newRow("use windows") << int(UseWindows) << int(Windows32Bit) << 0x123456u << false
                                 << QStringLiteral(
                                        "face &H302010 light &H525150 hilite &H626160 shadow &H424140 "
                                        "dk &H727170 text &H030201 over &H030201 sel &H800000 selLight "
                                        "&HD7B0B0 mask &HC0C0C0 xp &H605040");
    // Use container takes face from containerBack and both text slots from containerText, then
    // shades the face as custom does: 0x80 + 31 = 0x9F and 0x80 - 64 = 0x40.
    QTest::newRow("use container") << int(UseContainer) << int(Windows32Bit) << 0x123456u << false
                                   << QStringLiteral(
                                          "face &H808080 light &H9F9F9F hilite &HAFAFAF shadow &H404040 "
                                          "dk &H000000 text &H0000FF over &H0000FF sel &H800000 selLight "
                                          "&HD7B0B0 mask &HC0C0C0 xp &HB0B0B0");
}

void TestColorArithmetic::computeScheme()
{
    QFETCH(int, scheme);
    QFETCH(int, buttonType);
    QFETCH(uint, backColor);
    QFETCH(bool, softBevel);
    QFETCH(QString, expected);
    // The fore, mask and container colours are the same for every row, so each expected line
    // depends only on that row's four columns.
    SchemeInputs in;
    in.colorScheme = scheme;
    in.buttonType = buttonType;
    in.backColor = backColor;
    in.foreColor = 0xFFFFFF;
    in.foreOver = 0x0000FF;
    in.maskColor = 0xC0C0C0;
    in.softBevel = softBevel;
    in.palette = TestPalette();
    in.containerBack = 0x808080;
    in.containerText = 0x0000FF;
    QCOMPARE(Describe(ComputeScheme(in)), expected);
}

void TestColorArithmetic::outOfRangeSchemesBehaveAsUseWindows_data()
{
    QTest::addColumn<int>("scheme");
    // Each scheme number here must give exactly the UseWindows result.
    QTest::newRow("0") << 0;
    QTest::newRow("5") << 5;
    QTest::newRow("-1") << -1;
}

void TestColorArithmetic::outOfRangeSchemesBehaveAsUseWindows()
{
    QFETCH(int, scheme);
    // The other SchemeInputs fields keep their defaults in both calls, so only the scheme number
    // differs between the two results.
    SchemeInputs in;
    in.palette = TestPalette();
    in.colorScheme = UseWindows;
    const SchemeColors windows = ComputeScheme(in);
    in.colorScheme = scheme;
    QCOMPARE(Describe(ComputeScheme(in)), Describe(windows));
}

// The moc include is needed because the Q_OBJECT class is declared in this .cpp rather than in a
// header.
QTEST_MAIN(TestColorArithmetic)
#include "tst_ColorArithmetic.moc"

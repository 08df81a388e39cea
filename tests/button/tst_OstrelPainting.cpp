/*
 * Renders Ostrel buttons of each style in fixed looks and checks chosen pixels, the window shape,
 * which paints happen and where the caption and picture copies land. Most cases build a
 * StandardButton, set properties, then call renderLook with state 2 or 0 plus the hover and focus
 * flags. The resulting pixels are compared against "x,y=&HBBGGRR" lists through ParsePixels and
 * PixelMismatch. OstrelProbe reads internal state: the paint count, the last painted state, the
 * inner rectangle, the colour scheme and the caption geometry. Cases that need real events first
 * wait for the host window to be exposed, and the transparent-style case uses QueueMarker to show
 * that work was left to the event loop.
 */
#include "ColorArithmetic.h"
#include "DrawingSurface.h"
#include "Ostrel.h"
#include "OstrelProbe.h"
#include "StandardButton.h"

#include <QSet>
#include <QTest>

#include <memory>

using namespace Tulbutton;

namespace {

// Bit flags that a test row combines. Pressed becomes state 2 for renderLook, Hover and Focus pass
// straight through, Disabled clears the Enabled property and Default sets AmbientDisplayAsDefault.
// Up is the empty set.
enum LookFlag
{
    Up = 0,
    Pressed = 1,
    Hover = 2,
    Focus = 4,
    Disabled = 8,
    Default = 16
};

// "x,y=&HBBGGRR x,y=..." : the expected colours (scheme RGB values, red in the low byte).
QList<std::pair<QPoint, RgbValue>> ParsePixels(const QString &spec)
{
    QList<std::pair<QPoint, RgbValue>> out;
    // Items are separated by spaces; the empty pieces left by doubled spaces are dropped.
    for (const QString &item : spec.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(u'=');
        const QStringList xy = parts.at(0).split(u',');
        // Each item must hold one '=' and one ','. mid(2) drops the "&H" before the hex parse, so
        // "38,1=&H808080" gives the point (38,1) with 0x808080.
        out.append({QPoint(xy.at(0).toInt(), xy.at(1).toInt()), parts.at(1).mid(2).toUInt(nullptr, 16)});
    }
    return out;
}

QString Hex(RgbValue v)
{
    // Pads to six uppercase hex digits, so 0x808080 prints as "&H808080" and 0 as "&H000000", the
    // notation of the pixel lists; comparing such strings shows readable colours on failure.
    return QStringLiteral("&H%1").arg(v, 6, 16, QLatin1Char('0')).toUpper();
}

// The first pixel of `spec` that `image` does not hold, described; empty when all match.
QString PixelMismatch(const QImage &image, const QString &spec)
{
    for (const auto &[point, colour] : ParsePixels(spec)) {
        // FromQColor turns the image colour into the scheme's RgbValue layout, so it compares
        // directly with the parsed value.
        const RgbValue actual = FromQColor(image.pixelColor(point));
        if (actual != colour)
            return QStringLiteral("(%1,%2) is %3, expected %4")
                .arg(point.x())
                .arg(point.y())
                .arg(Hex(actual), Hex(colour));
    }
    // Only the first mismatch is reported; later points are not checked once one fails.
    return {};
}

// Reached once the event loop has handled the events queued before it was made.
class QueueMarker : public QObject
{
public:
    // The event is posted rather than sent, so it waits in the queue behind everything already
    // there; Qt takes ownership of the posted event.
    QueueMarker() { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }
    bool reached = false;

protected:
    bool event(QEvent *e) override
    {
        // Only the marker's own User event sets the flag; every other event goes to the base
        // class.
        if (e->type() != QEvent::User)
            return QObject::event(e);
        reached = true;
        return true;
    }
};

} // namespace

class TestOstrelPainting : public QObject
{
    Q_OBJECT

private slots:
    void looks_data();
    void looks();
    void windowShape_data();
    void windowShape();
    void clicksOutsideTheShapeDoNotReachTheButton();
    void ovalShapeIsThePaintedEllipse_data();
    void ovalShapeIsThePaintedEllipse();
    void hoverPaintUsesBackOverUnderCustom();
    void skipRule();
    void zeroHeightPaintsNothing();
    void toggledButtonPaintsPressedForUp();
    void primitivesExcludeRightAndBottom();
    void innerRectPerStyle_data();
    void innerRectPerStyle();
    void pictureStates_data();
    void pictureStates();
    void transparentStyleShowsTheContainer_data();
    void transparentStyleShowsTheContainer();
    void defaultKdeCaptionLeavesFontBoldAlone();
    void captionColours_data();
    void captionColours();
    void captionCopiesSit_data();
    void captionCopiesSit();
    void renderLookShowsTheButtonAsItIsNow_data();
    void renderLookShowsTheButtonAsItIsNow();
};

void TestOstrelPainting::looks_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("look");
    QTest::addColumn<QString>("pixels");

    // Windows 16-bit: bevel inset by one inside a dark frame; top-right and bottom-left go to the
    // bottom-right leg; the focus rectangle inverts (4,4).
    QTest::newRow("1 up") << 1 << int(Up)
                          << QStringLiteral(
                                 "0,0=&H000000 39,19=&H000000 1,1=&HFFFFFF 1,10=&HFFFFFF 38,1=&H808080 "
                                 "1,18=&H808080 2,2=&HFFFFFF 37,2=&H808080 2,17=&H808080 20,10=&HC0C0C0");
    QTest::newRow("1 pressed") << 1 << int(Pressed)
                               << QStringLiteral(
                                      "0,0=&H000000 1,1=&H808080 38,1=&HFFFFFF 1,18=&HFFFFFF 2,2=&H808080");
    // &H3F3F3F is the face &HC0C0C0 inverted, so the focus rectangle inverts every other pixel:
    // (4,4) and (6,4) are inverted while (5,4) and (4,5) keep the face.
    QTest::newRow("1 focused") << 1 << int(Focus)
                               << QStringLiteral("4,4=&H3F3F3F 5,4=&HC0C0C0 4,5=&HC0C0C0 6,4=&H3F3F3F");
    // Disabled wins over Focus: (4,4) keeps the face where the focused row inverts it.
    QTest::newRow("1 disabled: no focus")
        << 1 << int(Disabled | Focus) << QStringLiteral("1,1=&HFFFFFF 4,4=&HC0C0C0");
    QTest::newRow("2 up") << 2 << int(Up)
                          << QStringLiteral(
                                 "0,0=&HFFFFFF 39,0=&H000000 0,19=&H000000 1,1=&HDFDFDF 38,1=&H808080 "
                                 "1,18=&H808080 20,10=&HC0C0C0");
    QTest::newRow("2 up, focused: no focus rectangle unless default")
        << 2 << int(Focus) << QStringLiteral("4,4=&HC0C0C0");
    // Pressed swaps the light and dark legs: (0,0) turns dark and (39,0) light, the reverse of the
    // up look.
    QTest::newRow("2 pressed") << 2 << int(Pressed)
                               << QStringLiteral("0,0=&H000000 39,0=&HFFFFFF 1,1=&H808080 38,1=&HDFDFDF");
    QTest::newRow("2 up, default") << 2 << int(Default | Focus)
                                   << QStringLiteral("0,0=&H000000 1,1=&HFFFFFF 2,2=&HDFDFDF 4,4=&H3F3F3F");
    QTest::newRow("2 pressed, default")
        << 2 << int(Pressed | Default)
        << QStringLiteral("0,0=&H000000 1,1=&H808080 1,10=&H808080 2,2=&HC0C0C0");
    // Windows XP: gradient P(base, -round(25 i / H)) per line i, halves to even; XP base &HF0F0F0.
    QTest::newRow("3 up") << 3 << int(Up)
                          << QStringLiteral(
                                 "20,5=&HE9EAEA 20,10=&HE1E4E4 0,5=&H733C00 1,1=&H7B4D10 5,18=&HB4C0C0 "
                                 "5,1=&HFFFFFF 1,10=&HEAEBEB");
    QTest::newRow("3 hover") << 3 << int(Hover) << QStringLiteral("1,10=&H31B2FF 5,1=&HCEF3FF 5,18=&H0096E7");
    QTest::newRow("3 hover: edge pixels where the edge lines meet")
        << 3 << int(Hover)
        << QStringLiteral("1,2=&H8CDBFF 38,2=&H8CDBFF 38,17=&H31B2FF 37,3=&H6BCBFF 2,3=&H6BCBFF "
                          "37,18=&H0096E7 38,18=&H7B4D10 37,1=&HCEF3FF 38,1=&H7B4D10");
    QTest::newRow("3 focused") << 3 << int(Focus) << QStringLiteral("1,10=&HE7AE8C 5,1=&HFFE7CE");
    QTest::newRow("3 pressed") << 3 << int(Pressed)
                               << QStringLiteral("0,5=&H733C00 37,10=&HF0F0F0 2,10=&HB2BABA");
    QTest::newRow("3 disabled") << 3 << int(Disabled)
                                << QStringLiteral("20,10=&HD2D8D8 0,5=&H879C9C 1,1=&H96A8A8");
    QTest::newRow("4 up") << 4 << int(Up)
                          << QStringLiteral(
                                 "20,10=&HDFDFDF 0,0=&H000000 1,1=&H000000 10,2=&HFFFFFF 38,10=&H808080 "
                                 "37,10=&HC0C0C0 37,17=&H808080");
    QTest::newRow("4 pressed") << 4 << int(Pressed)
                               << QStringLiteral("20,10=&H707070 1,10=&H404040 2,10=&H606060 1,1=&H000000");
    // The short diagonal of the pressed look, (38,17) and (37,18), in S(shadow, -32); its end point
    // (36,19) is not drawn and keeps the frame.
    QTest::newRow("4 pressed: diagonal in the bottom-right corner")
        << 4 << int(Pressed) << QStringLiteral("38,17=&H606060 37,18=&H606060 36,19=&H000000 38,16=&H707070");
    QTest::newRow("5 up") << 5 << int(Up)
                          << QStringLiteral("20,10=&HCCCCCC 1,10=&HFFFFFF 39,10=&HFFFFFF 0,10=&H666666 "
                                            "38,10=&H666666 1,18=&H9A9A9A");
    QTest::newRow("5 pressed") << 5 << int(Pressed)
                               << QStringLiteral(
                                      "20,10=&H909090 0,10=&H666666 39,10=&HFFFFFF 10,19=&HFFFFFF");
    QTest::newRow("5 disabled") << 5 << int(Disabled)
                                << QStringLiteral("0,10=&H808080 39,10=&H808080 20,10=&HC0C0C0");
    QTest::newRow("6 up") << 6 << int(Up)
                          << QStringLiteral("0,0=&HE7E7E7 39,0=&H808080 1,1=&HE7E7E7 38,1=&H808080");
    QTest::newRow("6 pressed") << 6 << int(Pressed)
                               << QStringLiteral("0,0=&H808080 39,0=&HE7E7E7 1,1=&H808080 38,1=&HE7E7E7 "
                                                 "0,19=&HE7E7E7 38,18=&HE7E7E7 20,10=&HC0C0C0");
    QTest::newRow("7 up: thin raised edge always")
        << 7 << int(Up) << QStringLiteral("0,0=&HFFFFFF 39,5=&H808080 1,1=&HC0C0C0");
    QTest::newRow("7 disabled: edge stays")
        << 7 << int(Disabled) << QStringLiteral("0,0=&HFFFFFF 39,5=&H808080");
    QTest::newRow("8 up: no edge at rest") << 8 << int(Up) << QStringLiteral("0,0=&HC0C0C0 39,5=&HC0C0C0");
    QTest::newRow("8 hover: thin raised edge")
        << 8 << int(Hover) << QStringLiteral("0,0=&HFFFFFF 39,5=&H808080 1,1=&HC0C0C0");
    QTest::newRow("8 pressed: thin sunken edge")
        << 8 << int(Pressed) << QStringLiteral("0,0=&H808080 39,5=&HFFFFFF");
    // Style 8 starts its focus rectangle one pixel further out, at (3,3).
    QTest::newRow("8 focused") << 8 << int(Focus) << QStringLiteral("3,3=&H3F3F3F 4,3=&HC0C0C0");
    QTest::newRow("8 disabled") << 8 << int(Disabled | Hover) << QStringLiteral("0,0=&HC0C0C0");
    QTest::newRow("9 up") << 9 << int(Up) << QStringLiteral("0,0=&HC0C0C0 20,10=&HC0C0C0");
    QTest::newRow("9 hover") << 9 << int(Hover)
                             << QStringLiteral("0,0=&H800000 20,10=&HD1ADAD 39,19=&H800000");
    QTest::newRow("9 pressed while hovering")
        << 9 << int(Pressed | Hover) << QStringLiteral("0,0=&H800000 20,10=&HBF8080");
    QTest::newRow("12 up") << 12 << int(Up) << QStringLiteral("0,0=&HC0C0C0");
    QTest::newRow("12 hover") << 12 << int(Hover)
                              << QStringLiteral("0,0=&HFFFFFF 39,0=&H000000 1,1=&HDFDFDF");
    QTest::newRow("12 pressed") << 12 << int(Pressed)
                                << QStringLiteral("0,0=&H000000 39,0=&HFFFFFF 1,1=&H808080");
    QTest::newRow("13 hover: shadow outline")
        << 13 << int(Hover) << QStringLiteral("20,1=&H808080 20,10=&HC0C0C0");
    QTest::newRow("13 pressed") << 13 << int(Pressed) << QStringLiteral("20,1=&H000000 20,10=&HA0A0A0");
    QTest::newRow("13 focused: never a focus rectangle")
        << 13 << int(Focus) << QStringLiteral("3,3=&HC0C0C0");
    // KDE 2: gradient S(hilite, -round(58 i / H)).
    QTest::newRow("14 up") << 14 << int(Up)
                           << QStringLiteral(
                                  "20,10=&HE2E2E2 5,0=&H4E4E4E 5,1=&HB7B7B7 5,2=&HFFFFFF 2,10=&HFFFFFF "
                                  "1,10=&HB7B7B7");
    QTest::newRow("14 hover") << 14 << int(Hover) << QStringLiteral("20,10=&HDFDFDF");
    QTest::newRow("14 focused") << 14 << int(Focus) << QStringLiteral("6,6=&H111111 7,6=&HEEEEEE");
    QTest::newRow("14 pressed") << 14 << int(Pressed)
                                << QStringLiteral(
                                       "20,10=&HB7B7B7 0,5=&H505050 10,18=&HFFFFFF 38,10=&HFFFFFF");
    QTest::newRow("14 pressed: right edge")
        << 14 << int(Pressed)
        << QStringLiteral("38,1=&HB7B7B7 38,2=&HFFFFFF 38,18=&HFFFFFF 38,19=&H505050 39,10=&H505050");
    // Neither edge nor focus rectangle appears, even with hover and focus set: (3,3) is where
    // other styles draw focus.
    QTest::newRow("10: face only") << 10 << int(Hover | Focus) << QStringLiteral("0,0=&HC0C0C0 3,3=&HC0C0C0");
    QTest::newRow("99: face only") << 99 << int(Pressed) << QStringLiteral("0,0=&HC0C0C0 20,10=&HC0C0C0");
}

void TestOstrelPainting::looks()
{
    QFETCH(int, style);
    QFETCH(int, look);
    QFETCH(QString, pixels);
    StandardButton b(style);
    // The Default bit is narrowed to bool, so any nonzero value turns the default look on.
    b.button->setAmbientDisplayAsDefault(look & Default);
    if (look & Disabled)
        b.button->setEnabledProperty(false);
    // Only Pressed changes the state argument, to 2; Disabled and Default act through the
    // properties set above.
    const QImage image = b.button->renderLook(look & Pressed ? 2 : 0, look & Hover, look & Focus);
    QVERIFY(!image.isNull());
    const QString mismatch = PixelMismatch(image, pixels);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void TestOstrelPainting::windowShape_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QList<QPoint>>("cut");
    QTest::addColumn<QList<QPoint>>("kept");
    const QList<QPoint> corners = {{0, 0}, {kW - 1, 0}, {0, kH - 1}, {kW - 1, kH - 1}};
    QTest::newRow("1: four corner pixels") << 1 << corners << QList<QPoint>{{1, 0}, {0, 1}, {kW - 2, kH - 1}};
    QTest::newRow("14: four corner pixels") << 14 << corners << QList<QPoint>{{1, 0}, {0, 1}};
    QTest::newRow("5: two corner pixels")
        << 5 << QList<QPoint>{{0, kH - 1}, {kW - 1, 0}} << QList<QPoint>{{0, 0}, {kW - 1, kH - 1}};
    // Each corner loses an L of three pixels: the corner itself and its neighbour along each edge.
    const QList<QPoint> three = {{0, 0},      {1, 0},           {0, 1},           {kW - 2, 0},
                                 {kW - 1, 0}, {kW - 1, 1},      {0, kH - 1},      {1, kH - 1},
                                 {0, kH - 2}, {kW - 2, kH - 1}, {kW - 1, kH - 1}, {kW - 1, kH - 2}};
    QTest::newRow("3: three per corner") << 3 << three << QList<QPoint>{{1, 1}, {2, 0}, {0, 2}};
    QTest::newRow("4: three per corner") << 4 << three << QList<QPoint>{{1, 1}, {kW - 3, 0}};
    QTest::newRow("13: the inscribed ellipse") << 13 << QList<QPoint>{{0, 0}, {2, 2}, {kW - 2, kH - 2}}
                                               << QList<QPoint>{{kW / 2, 1}, {1, kH / 2}, {kW / 2, kH / 2}};
    // An empty cut list: nothing may be removed, and every corner must stay.
    QTest::newRow("8: whole rectangle") << 8 << QList<QPoint>{} << corners;
}

void TestOstrelPainting::windowShape()
{
    QFETCH(int, style);
    QFETCH(QList<QPoint>, cut);
    QFETCH(QList<QPoint>, kept);
    StandardButton b(style);
    // A widget without a mask takes in its whole rectangle, so an empty mask means nothing is cut.
    const QRegion shape = b.button->mask().isEmpty() ? QRegion(b.button->rect()) : b.button->mask();
    // Every cut point must lie outside the shape and every kept point inside it; the failure text
    // names the point.
    for (const QPoint &p : cut)
        QVERIFY2(!shape.contains(p), qPrintable(QStringLiteral("(%1,%2) kept").arg(p.x()).arg(p.y())));
    for (const QPoint &p : kept)
        QVERIFY2(shape.contains(p), qPrintable(QStringLiteral("(%1,%2) cut").arg(p.x()).arg(p.y())));
}

void TestOstrelPainting::clicksOutsideTheShapeDoNotReachTheButton()
{
    StandardButton b(OvalFlat);
    // Real mouse events travel through the window, so it must be exposed first; PatienceMs bounds
    // the wait.
    QVERIFY(QTest::qWaitForWindowExposed(&b.host, PatienceMs));
    int clicks = 0;
    QObject::connect(b.button, &Ostrel::Click, b.button, [&clicks] { ++clicks; });
    QWindow *window = b.host.windowHandle();
    // The button's position in the host turns button-relative points into the window coordinates
    // that QTest::mouseClick expects.
    const QPoint origin = b.button->pos();
    QTest::mouseClick(window, Qt::LeftButton, {}, origin + QPoint(1, 1)); // corner, outside the ellipse
    // The corner lies outside the oval mask, so the click never reaches the button and Click is
    // not emitted.
    QCOMPARE(clicks, 0);
    QTest::mouseClick(window, Qt::LeftButton, {}, origin + QPoint(kW / 2, kH / 2));
    QCOMPARE(clicks, 1);
}

void TestOstrelPainting::ovalShapeIsThePaintedEllipse_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("40 x 20") << QSize(40, 20);
    QTest::newRow("Designer's default 97 x 33") << QSize(97, 33);
    QTest::newRow("round 16 x 16") << QSize(16, 16);
    QTest::newRow("odd 25 x 9") << QSize(25, 9);
    QTest::newRow("long and flat 201 x 30") << QSize(201, 30);
    QTest::newRow("tiny 5 x 3") << QSize(5, 3);
}

void TestOstrelPainting::ovalShapeIsThePaintedEllipse()
{
    // Pressed: rim in the dark shadow (0), inside S(face, -32) = &HA0A0A0, the rest the face &HC0C0C0.
    QFETCH(QSize, size);
    StandardButton b(OvalFlat);
    b.button->resize(size);
    const QRegion shape = b.button->mask();
    // An empty mask would leave no shape to compare the painted pixels with.
    QVERIFY(!shape.isEmpty());
    const QImage image = b.button->renderLook(2, false, false);
    for (int y = 0; y < size.height(); ++y) {
        int first = -1;
        int last = -1;
        for (int x = 0; x < size.width(); ++x) {
            // Anything not face coloured counts as painted, rim and pressed inside alike.
            const bool painted = image.pixel(x, y) != qRgb(0xC0, 0xC0, 0xC0);
            // The painted ellipse and the mask must agree pixel by pixel, so any rounding
            // difference between the two fails here, at every listed size down to 5 x 3.
            QVERIFY2(painted == shape.contains(QPoint(x, y)),
                     qPrintable(QStringLiteral("(%1,%2) %3")
                                    .arg(x)
                                    .arg(y)
                                    .arg(painted ? QStringLiteral("painted, cut away")
                                                 : QStringLiteral("in the shape, not painted"))));
            if (painted) {
                last = x;
                if (first < 0)
                    first = x;
            }
        }
        // Rows where nothing is painted keep first at -1 and are skipped.
        if (first >= 0) { // the shape's edge on every row is rim
            QCOMPARE(image.pixel(first, y), qRgb(0, 0, 0));
            QCOMPARE(image.pixel(last, y), qRgb(0, 0, 0));
        }
    }
}

void TestOstrelPainting::hoverPaintUsesBackOverUnderCustom()
{
    StandardButton b(FlatHighlight);
    // The Custom scheme makes BackColor and BackOver apply as given.
    b.button->setColorScheme(Custom);
    b.button->setBackColor(0xE0E0E0);
    b.button->setBackOver(0xD77800);
    const QImage hover = b.button->renderLook(0, true, false);
    QCOMPARE(Hex(FromQColor(hover.pixelColor(20, 10))), Hex(0xD77800));
    // The corner edge pixel is ShadeColor of the hover colour with 47 and both flags false, so the
    // edge follows BackOver as well.
    QCOMPARE(Hex(FromQColor(hover.pixelColor(0, 0))), Hex(ShadeColor(0xD77800, 47, false, false)));
    // After the hover render the scheme's face must be BackColor again, so the hover colour is
    // swapped in only while painting and the property itself stays unchanged.
    QCOMPARE(Hex(OstrelProbe::scheme(*b.button).face), Hex(0xE0E0E0)); // the scheme follows BackColor again
    QCOMPARE(b.button->BackColor(), 0xE0E0E0u);
}

void TestOstrelPainting::skipRule()
{
    StandardButton b(Windows32Bit);
    QVERIFY(QTest::qWaitForWindowExposed(&b.host, PatienceMs));
    // Counts are taken relative to the paints already done while the host was shown.
    const quint64 start = OstrelProbe::paintCount(*b.button);
    QTest::mousePress(b.button, Qt::LeftButton, {}, QPoint(5, 5));
    // One press gives exactly one paint, and that paint used state 2.
    QCOMPARE(OstrelProbe::paintCount(*b.button), start + 1);
    QCOMPARE(OstrelProbe::lastState(*b.button), 2);
    QCOMPARE(FromQColor(b.button->surface().pixelColor(0, 0)), 0u);  // pressed: dark top-left
    // A second press, with the middle button, leaves the look pressed, so the paint must be
    // skipped and the count stays the same.
    QTest::mousePress(b.button, Qt::MiddleButton, {}, QPoint(5, 5)); // same look again: skipped
    QCOMPARE(OstrelProbe::paintCount(*b.button), start + 1);
    // Even with the look unchanged, a property setter must repaint.
    b.button->setCaption(QStringLiteral("x")); // a setter forces
    QCOMPARE(OstrelProbe::paintCount(*b.button), start + 2);
}

void TestOstrelPainting::zeroHeightPaintsNothing()
{
    StandardButton b(Windows32Bit);
    QVERIFY(QTest::qWaitForWindowExposed(&b.host, PatienceMs));
    // At zero height, neither the repaint forced by setCaption nor the press below may paint or
    // change the last painted state.
    b.button->resize(kW, 0);
    const quint64 start = OstrelProbe::paintCount(*b.button);
    const int state = OstrelProbe::lastState(*b.button);
    b.button->setCaption(QStringLiteral("x"));
    QTest::mousePress(b.button, Qt::LeftButton, {}, QPoint(0, 0));
    QCOMPARE(OstrelProbe::paintCount(*b.button), start);
    QCOMPARE(OstrelProbe::lastState(*b.button), state);
}

void TestOstrelPainting::toggledButtonPaintsPressedForUp()
{
    StandardButton b(Windows32Bit);
    QVERIFY(QTest::qWaitForWindowExposed(&b.host, PatienceMs));
    b.button->setCheckBoxBehaviour(true);
    // With checkbox behaviour on and the value set, the up look is painted in state 2, with the
    // dark pressed corner.
    b.button->setValue(true);
    b.button->setShowFocusRect(true); // forces a repaint of the last look
    QCOMPARE(OstrelProbe::lastState(*b.button), 2);
    QCOMPARE(FromQColor(b.button->surface().pixelColor(0, 0)), 0u);
}

void TestOstrelPainting::primitivesExcludeRightAndBottom()
{
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    DrawingSurface s(image);
    // Lines include the start point and stop before the end point in either direction: (2,1)-(6,1)
    // covers x 2..5, and (6,3)-(2,3) covers x 6 down to 3, so (2,3) stays white.
    s.drawLine(2, 1, 6, 1, 0); // end point excluded
    s.drawLine(6, 3, 2, 3, 0); // backwards too
    // A filled 3 x 2 rectangle at (1,5) covers x 1..3 and y 5..6, so (3,6) is black while (4,6)
    // and (1,7) stay white.
    s.fillOrFrameRect(1, 5, 3, 2, 0, false);
    // With true, only the outline of the 4 x 4 rectangle at (5,5) is drawn, over x and y 5..8.
    // 0xFF is red in the low byte, hence qRgb(255,0,0) at (8,8); (6,6) inside and (9,9) outside
    // stay white.
    s.fillOrFrameRect(5, 5, 4, 4, 0xFF, true);
    QCOMPARE(image.pixel(2, 1), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(5, 1), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(6, 1), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(6, 3), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(2, 3), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(3, 6), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(4, 6), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(1, 7), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(8, 8), qRgb(255, 0, 0)); // frame: inside edge of (5,5)-(9,9)
    QCOMPARE(image.pixel(6, 6), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(9, 9), qRgb(255, 255, 255));
    // The focus rectangle inverts, so drawing it twice restores the pixels.
    const QImage before = image.copy();
    s.drawFocusRect({0, 0, 10, 10});
    // (0,0) was white, so the inversion leaves it black.
    QCOMPARE(image.pixel(0, 0), qRgb(0, 0, 0));
    s.drawFocusRect({0, 0, 10, 10});
    QCOMPARE(image, before);
}

void TestOstrelPainting::innerRectPerStyle_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("inner");
    // An inset of 4 on the 40 x 20 button gives left 4, top 4, right 40 - 4 = 36 and bottom 20 - 4
    // = 16. The KDE 2 row insets by 5 to 5,5,35,15 and then adds 1 to each edge.
    QTest::newRow("2: inset 4") << 2 << QStringLiteral("4,4,36,16");
    QTest::newRow("7: inset 3") << 7 << QStringLiteral("3,3,37,17");
    QTest::newRow("13: inset 3") << 13 << QStringLiteral("3,3,37,17");
    QTest::newRow("14: inset 5, moved by 1") << 14 << QStringLiteral("6,6,36,16");
    QTest::newRow("10: inset 3") << 10 << QStringLiteral("3,3,37,17");
    QTest::newRow("99: inset 4") << 99 << QStringLiteral("4,4,36,16");
}

void TestOstrelPainting::innerRectPerStyle()
{
    QFETCH(int, style);
    QFETCH(QString, inner);
    StandardButton b(style);
    const EdgeRect r = OstrelProbe::innerRect(*b.button);
    QCOMPARE(QStringLiteral("%1,%2,%3,%4").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom), inner);
}

namespace {

// 4 x 4: columns 0-1 red (dark), columns 2-3 light grey (channels summing above 384), and the
// pixel (3,3) in the mask colour &H00FF00. Centred in the 40 x 20 button, it covers (18..21, 8..11).
QPixmap StatePicture()
{
    // The format has no alpha, so the mask colour is an ordinary pixel; only the button's
    // mask-colour handling can make it show the face.
    QImage image(4, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            image.setPixel(x, y, x < 2 ? qRgb(255, 0, 0) : qRgb(250, 250, 250));
    image.setPixel(3, 3, qRgb(0, 255, 0));
    return QPixmap::fromImage(image);
}

// The same picture drawn at twice the pixels, for a screen of device pixel ratio 2.
QPixmap HighResolution(const QPixmap &picture)
{
    // Twice the pixels but device pixel ratio 2, so the logical size stays 4 x 4, which the pixel
    // rows and the size hint check rely on.
    QPixmap sharp = picture.scaled(picture.size() * 2);
    sharp.setDevicePixelRatio(2.0);
    return sharp;
}

// Red appears as &H0000FF in the pixel lists and this blue as &HFF0000, since red is the low byte;
// that keeps PictureOver apart from PictureNormal.
QPixmap BluePicture()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(qRgb(0, 0, 255));
    return QPixmap::fromImage(image);
}

} // namespace

void TestOstrelPainting::pictureStates_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("look");
    QTest::addColumn<QString>("options"); // any of: grey, over, nomask, overonly, shadowed, embossed, hires
    QTest::addColumn<QString>("pixels");
    QTest::newRow("8 up; mask colour shows the face")
        << 8 << int(Up) << QString()
        << QStringLiteral("18,8=&H0000FF 20,8=&HFAFAFA 21,11=&HC0C0C0 17,8=&HC0C0C0");
    QTest::newRow("8 up, high-resolution picture: laid out at its logical size")
        << 8 << int(Up) << QStringLiteral("hires")
        << QStringLiteral("18,8=&H0000FF 20,8=&HFAFAFA 21,11=&HC0C0C0 17,8=&HC0C0C0 22,8=&HC0C0C0 "
                          "19,12=&HC0C0C0");
    QTest::newRow("8 up, mask off draws the mask colour")
        << 8 << int(Up) << QStringLiteral("nomask") << QStringLiteral("21,11=&H00FF00");
    QTest::newRow("8 up, greyscale") << 8 << int(Up) << QStringLiteral("grey")
                                     << QStringLiteral("18,8=&H4C4C4C 20,8=&HFAFAFA");
    QTest::newRow("8 hover, greyscale: in colour")
        << 8 << int(Hover) << QStringLiteral("grey") << QStringLiteral("18,8=&H0000FF");
    QTest::newRow("8 pressed, greyscale: moved by one, in colour")
        << 8 << int(Pressed) << QStringLiteral("grey")
        << QStringLiteral("18,8=&HC0C0C0 19,9=&H0000FF 22,12=&HC0C0C0");
    QTest::newRow("8 hover shows PictureOver")
        << 8 << int(Hover) << QStringLiteral("over") << QStringLiteral("18,8=&HFF0000 21,11=&HFF0000");
    QTest::newRow("8 pressed shows PictureOver moved by one")
        << 8 << int(Pressed) << QStringLiteral("over") << QStringLiteral("18,8=&HC0C0C0 19,9=&HFF0000");
    QTest::newRow("5 pressed shows PictureOver in place")
        << 5 << int(Pressed) << QStringLiteral("over") << QStringLiteral("18,8=&HFF0000");
    QTest::newRow("9 up: blended") << 9 << int(Up) << QString() << QStringLiteral("18,8=&H4040EA");
    QTest::newRow("9 hover: lifted off its shadow, PictureOver ignored")
        << 9 << int(Hover) << QStringLiteral("over")
        << QStringLiteral("17,7=&H0000FF 18,9=&H0000FF 21,11=&H808080");
    QTest::newRow("9 pressed: PictureNormal in place")
        << 9 << int(Pressed | Hover) << QStringLiteral("over") << QStringLiteral("18,8=&H0000FF");
    QTest::newRow("8 disabled: dark parts etched, light parts not drawn")
        << 8 << int(Disabled) << QString()
        << QStringLiteral("18,8=&H808080 19,9=&H808080 20,9=&HFFFFFF 20,8=&HC0C0C0 21,11=&HC0C0C0");
    QTest::newRow("6 disabled: shadow silhouette")
        << 6 << int(Disabled) << QString() << QStringLiteral("18,8=&H808080 20,8=&HC0C0C0 19,12=&HC0C0C0");
    QTest::newRow("9 disabled: lighter shadow silhouette")
        << 9 << int(Disabled) << QString() << QStringLiteral("18,8=&H8D8D8D 20,8=&HC0C0C0");
    QTest::newRow("3 disabled: grey, moved by one")
        << 3 << int(Disabled) << QString() << QStringLiteral("18,8=&HD2D8D8 19,9=&H4C4C4C 21,9=&HFAFAFA");
    QTest::newRow("PictureOver alone is never drawn")
        << 8 << int(Hover) << QStringLiteral("overonly") << QStringLiteral("18,8=&HC0C0C0 20,10=&HC0C0C0");
    // Office XP lifts the hovered picture off its shadow; its effect copy takes the selection light
    // S(&HD1ADAD, -40), seen where neither the shadow nor the picture covers it.
    QTest::newRow("9 hover, shadowed: effect from the selection light")
        << 9 << int(Hover) << QStringLiteral("shadowed") << QStringLiteral("21,8=&HA98585 18,11=&HA98585");
    QTest::newRow("shadowed: one dark copy below right")
        << 8 << int(Up) << QStringLiteral("shadowed")
        << QStringLiteral("18,8=&H0000FF 22,9=&H989898 17,7=&HC0C0C0");
    QTest::newRow("embossed: and a light copy above left")
        << 8 << int(Up) << QStringLiteral("embossed") << QStringLiteral("22,9=&H989898 17,7=&HE8E8E8");
}

void TestOstrelPainting::pictureStates()
{
    QFETCH(int, style);
    QFETCH(int, look);
    QFETCH(QString, options);
    QFETCH(QString, pixels);
    StandardButton b(style);
    // The same green as StatePicture's (3,3) pixel.
    b.button->setMaskColor(0x00FF00);
    if (!options.contains(QStringLiteral("overonly")))
        b.button->setPictureNormal(options.contains(QStringLiteral("hires")) ? HighResolution(StatePicture())
                                                                             : StatePicture());
    // "overonly" also contains "over", which is how that row gets PictureOver with no
    // PictureNormal.
    if (options.contains(QStringLiteral("over")))
        b.button->setPictureOver(BluePicture());
    b.button->setUseGreyscale(options.contains(QStringLiteral("grey")));
    b.button->setUseMaskColor(!options.contains(QStringLiteral("nomask")));
    if (options.contains(QStringLiteral("shadowed")))
        b.button->setSpecialEffect(cbShadowed);
    if (options.contains(QStringLiteral("embossed")))
        b.button->setSpecialEffect(cbEmbossed);
    if (look & Disabled)
        b.button->setEnabledProperty(false);
    // Focus is always off here, so no focus rectangle crosses the picture pixels.
    const QImage image = b.button->renderLook(look & Pressed ? 2 : 0, look & Hover, false);
    const QString mismatch = PixelMismatch(image, pixels);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    // Besides the pixels, the high-resolution picture must ask for the same size as the 4 x 4
    // original does on a captionless button.
    if (options.contains(QStringLiteral("hires"))) {
        Ostrel plain;
        plain.setCaption(QString());
        plain.setPictureNormal(StatePicture());
        QCOMPARE(b.button->sizeHint(), plain.sizeHint());
    }
}

void TestOstrelPainting::transparentStyleShowsTheContainer_data()
{
    QTest::addColumn<QString>("trigger"); // what asks for the background
    QTest::newRow("shown with the style") << QStringLiteral("show");
    QTest::newRow("style set while shown") << QStringLiteral("setter");
    QTest::newRow("Refresh after the container changed") << QStringLiteral("refresh");
}

void TestOstrelPainting::transparentStyleShowsTheContainer()
{
    // The background is grabbed later, from the event loop: an event posted before the trigger is
    // still waiting when the trigger returns (no events are handled inside it), and once it has
    // been handled the button shows the container.
    QFETCH(QString, trigger);
    QWidget host;
    host.resize(100, 60);
    host.setAutoFillBackground(true);
    // Setting the Window role lets autoFillBackground paint the host in that colour, which the
    // transparent button should then show.
    const auto paintHost = [&host](const QColor &colour) {
        QPalette palette = host.palette();
        palette.setColor(QPalette::Window, colour);
        host.setPalette(palette);
    };
    paintHost(QColor(200, 10, 20));
    Ostrel button(&host);
    // Without a caption, the sampled pixels show only the background.
    button.setCaption(QString());
    button.setGeometry(10, 10, kW, kH);
    QColor expected(200, 10, 20);
    std::unique_ptr<QueueMarker> marker;
    if (trigger == QStringLiteral("show")) {
        button.setButtonType(Transparent);
        // Here the marker is posted after the style is set and before show; in the other rows it
        // is posted just before the trigger.
        marker = std::make_unique<QueueMarker>();
        host.show();
    } else {
        // The setter row first shows an opaque style, so switching to Transparent while shown is
        // what asks for the background.
        button.setButtonType(trigger == QStringLiteral("setter") ? FlatHighlight : Transparent);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host, PatienceMs));
        if (trigger == QStringLiteral("refresh")) {
            // Waits until the first capture shows red, so the later colour can only arrive through
            // Refresh.
            QTRY_COMPARE(button.surface().pixel(2, 2), qRgb(200, 10, 20));
            paintHost(QColor(20, 150, 30));
            expected = QColor(20, 150, 30);
        }
        marker = std::make_unique<QueueMarker>();
        if (trigger == QStringLiteral("setter"))
            button.setButtonType(Transparent);
        else
            button.Refresh();
    }
    QVERIFY(!marker->reached);
    // QTRY_COMPARE keeps running the event loop until the captured background reaches the surface,
    // or the default timeout ends.
    QTRY_COMPARE(button.surface().pixel(2, 2), expected.rgb());
    QCOMPARE(button.surface().pixel(kW - 1, kH - 1), expected.rgb());
    QCOMPARE(button.height(), kH); // the size is back after the capture
}

void TestOstrelPainting::defaultKdeCaptionLeavesFontBoldAlone()
{
    StandardButton b(KDE2);
    b.button->setCaption(QStringLiteral("Back"));
    b.button->setAmbientDisplayAsDefault(true);
    const QImage bold = b.button->renderLook(0, false, false);
    // Drawing as default must leave the FontBold property false, even though the rendered caption
    // changes.
    QVERIFY(!b.button->FontBold());
    b.button->setAmbientDisplayAsDefault(false);
    QVERIFY(bold != b.button->renderLook(0, false, false)); // the caption was drawn differently
}

void TestOstrelPainting::captionColours_data()
{
    // Which colours the caption "HHH" (large and bold, so that its stems are fully covered) brings
    // into a 120 x 40 button; the glyph shapes are the platform's and are not compared.
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("look");
    QTest::addColumn<int>("effect");
    QTest::addColumn<QList<uint>>("present");
    QTest::addColumn<QList<uint>>("absent");
    QTest::newRow("8 up: text colour")
        << 8 << int(Up) << 0 << QList<uint>{0x000000} << QList<uint>{0x989898, 0xE8E8E8};
    QTest::newRow("8 up, shadowed: dark copy")
        << 8 << int(Up) << int(cbShadowed) << QList<uint>{0x000000, 0x989898} << QList<uint>{0xE8E8E8};
    QTest::newRow("8 up, embossed: dark and light copies")
        << 8 << int(Up) << int(cbEmbossed) << QList<uint>{0x000000, 0x989898, 0xE8E8E8} << QList<uint>{};
    QTest::newRow("8 disabled: etched")
        << 8 << int(Disabled) << 0 << QList<uint>{0xFFFFFF, 0x808080} << QList<uint>{0x000000};
    QTest::newRow("9 disabled: greyed")
        << 9 << int(Disabled) << 0 << QList<uint>{0x808080} << QList<uint>{0xFFFFFF, 0x000000};
    QTest::newRow("14 pressed: sunken")
        << 14 << int(Pressed) << 0 << QList<uint>{0x4E4E4E} << QList<uint>{0x000000};
    QTest::newRow("2 disabled: etched")
        << 2 << int(Disabled) << 0 << QList<uint>{0xFFFFFF, 0x808080} << QList<uint>{0x000000};
    // Mac: the pressed face S(shadow, -16) stands in for the effect base while the caption is drawn.
    QTest::newRow("4 pressed, shadowed: effect from the pressed face")
        << 4 << int(Pressed) << int(cbShadowed) << QList<uint>{0xDFDFDF, 0x484848}
        << QList<uint>{0xC8C8C8, 0x000000};
    QTest::newRow("5 pressed, shadowed: caption without its effect")
        << 5 << int(Pressed) << int(cbShadowed) << QList<uint>{0x000000} << QList<uint>{0x989898};
}

void TestOstrelPainting::captionColours()
{
    QFETCH(int, style);
    QFETCH(int, look);
    QFETCH(int, effect);
    QFETCH(QList<uint>, present);
    QFETCH(QList<uint>, absent);
    StandardButton b(style);
    b.button->resize(120, 40);
    QFont font = b.button->Font();
    font.setPixelSize(24);
    font.setBold(true);
    b.button->setFontProperty(font);
    b.button->setCaption(QStringLiteral("HHH"));
    b.button->setSpecialEffect(Tulbutton::fx(effect));
    if (look & Disabled)
        b.button->setEnabledProperty(false);
    const QImage image = b.button->renderLook(look & Pressed ? 2 : 0, false, false);
    // The caption's area, with room for its copies: the edges of the looks stay out.
    const QRect area = OstrelProbe::captionGeometry(*b.button).captionRect.toQRect().adjusted(-1, -1, 2, 2);
    // Only which colours occur in the area is checked, not where they lie.
    QSet<uint> colours;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            colours.insert(FromQColor(image.pixelColor(x, y)));
    for (uint c : present)
        QVERIFY2(colours.contains(c), qPrintable(Hex(c) + QStringLiteral(" missing")));
    for (uint c : absent)
        QVERIFY2(!colours.contains(c), qPrintable(Hex(c) + QStringLiteral(" present")));
}

void TestOstrelPainting::captionCopiesSit_data()
{
    // Where the caption and its copies lie, against the pixels that the caption alone covers fully in
    // the up look (`reference`): the top copy, drawn last, at `top` from there in `topColour`; the
    // pixels that the under copy, `under` from the top copy, shows beside it in `underColour`.
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("look");
    QTest::addColumn<int>("effect");
    QTest::addColumn<QPoint>("top");
    QTest::addColumn<uint>("topColour");
    QTest::addColumn<QPoint>("under");
    QTest::addColumn<uint>("underColour");
    QTest::newRow("8 up, shadowed: dark copy below right")
        << 8 << int(Up) << int(cbShadowed) << QPoint(0, 0) << 0x000000u << QPoint(1, 1) << 0x989898u;
    QTest::newRow("8 up, embossed: light copy above left")
        << 8 << int(Up) << int(cbEmbossed) << QPoint(0, 0) << 0x000000u << QPoint(-1, -1) << 0xE8E8E8u;
    QTest::newRow("8 up, engraved: dark copy above left")
        << 8 << int(Up) << int(cbEngraved) << QPoint(0, 0) << 0x000000u << QPoint(-1, -1) << 0x989898u;
    QTest::newRow("8 pressed: moved by one")
        << 8 << int(Pressed) << 0 << QPoint(1, 1) << 0x000000u << QPoint(-1, -1) << 0xC0C0C0u;
    QTest::newRow("8 disabled, etched: light copy below right")
        << 8 << int(Disabled) << 0 << QPoint(0, 0) << 0x808080u << QPoint(1, 1) << 0xFFFFFFu;
    QTest::newRow("14 disabled, raised: light copy below right")
        << 14 << int(Disabled) << 0 << QPoint(0, 0) << 0xC0C0C0u << QPoint(1, 1) << 0xFFFFFFu;
    QTest::newRow("14 pressed, sunken: dark copy below right")
        << 14 << int(Pressed) << 0 << QPoint(0, 0) << 0xFFFFFFu << QPoint(1, 1) << 0x4E4E4Eu;
    QTest::newRow("5 pressed: in place, no copy")
        << 5 << int(Pressed) << int(cbShadowed) << QPoint(0, 0) << 0x000000u << QPoint(1, 1) << 0x909090u;
    QTest::newRow("4 pressed, shadowed: copy of the moved caption")
        << 4 << int(Pressed) << int(cbShadowed) << QPoint(1, 1) << 0xDFDFDFu << QPoint(1, 1) << 0x484848u;
}

void TestOstrelPainting::captionCopiesSit()
{
    QFETCH(int, style);
    QFETCH(int, look);
    QFETCH(int, effect);
    QFETCH(QPoint, top);
    QFETCH(uint, topColour);
    QFETCH(QPoint, under);
    QFETCH(uint, underColour);
    StandardButton b(FlatHighlight);
    b.button->resize(120, 40);
    QFont font = b.button->Font();
    font.setPixelSize(24);
    font.setBold(true);
    b.button->setFontProperty(font);
    b.button->setCaption(QStringLiteral("HHH"));
    // The reference comes from the same 120 x 40 button and font before the style changes, so
    // positions compare directly.
    const QImage plain = b.button->renderLook(0, false, false);
    QSet<std::pair<int, int>> reference; // fully covered
    QSet<std::pair<int, int>> touched;   // covered at all, glyph edges included
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x) {
            // Pure black marks pixels the glyphs cover fully; antialiased edges are left out.
            if (plain.pixel(x, y) == qRgb(0, 0, 0))
                reference.insert({x, y});
            // Any pixel that differs from the face counts as touched, edges included.
            if (plain.pixel(x, y) != qRgb(0xC0, 0xC0, 0xC0))
                touched.insert({x, y});
        }
    // Guards against a font that covers no pixel fully, which would let every later loop pass on
    // empty sets.
    QVERIFY(reference.size() > 50);
    const auto shifted = [](const QSet<std::pair<int, int>> &set, QPoint by) {
        QSet<std::pair<int, int>> out;
        for (const auto &[x, y] : set)
            out.insert({x + by.x(), y + by.y()});
        return out;
    };

    // The style and effect change only after the reference render.
    b.button->setButtonType(Tulbutton::ButtonTypes(style));
    b.button->setSpecialEffect(Tulbutton::fx(effect));
    if (look & Disabled)
        b.button->setEnabledProperty(false);
    const QImage image = b.button->renderLook(look & Pressed ? 2 : 0, false, false);
    const auto colourAt = [&image](const std::pair<int, int> &p) {
        return FromQColor(image.pixelColor(p.first, p.second));
    };
    const QSet<std::pair<int, int>> topCopy = shifted(reference, top);
    for (const auto &p : topCopy)
        QVERIFY2(
            colourAt(p) == topColour,
            qPrintable(
                QStringLiteral("top copy: (%1,%2) is %3").arg(p.first).arg(p.second).arg(Hex(colourAt(p)))));
    // The under copy shows where neither the top copy nor a copy on the other side touches.
    const QSet<std::pair<int, int>> topTouched = shifted(touched, top);
    // Shift the top copy by under, then drop pixels the top copy touches and pixels that a copy
    // shifted the opposite way would touch. With under (1,1), a pixel survives when the pixel
    // up-left of it is fully covered and neither it nor its down-right neighbour is touched. This
    // also holds for styles drawing copies on both sides, like embossed.
    QSet<std::pair<int, int>> beside = shifted(topCopy, under) - topTouched - shifted(topTouched, -under);
    // A non-empty set keeps the colour check from passing vacuously.
    QVERIFY(!beside.isEmpty());
    for (const auto &p : beside)
        QVERIFY2(colourAt(p) == underColour, qPrintable(QStringLiteral("under copy: (%1,%2) is %3")
                                                            .arg(p.first)
                                                            .arg(p.second)
                                                            .arg(Hex(colourAt(p)))));
}

void TestOstrelPainting::renderLookShowsTheButtonAsItIsNow_data()
{
    QTest::addColumn<bool>("shownBefore");
    QTest::newRow("never shown") << false;
    QTest::newRow("resized while hidden") << true;
}

void TestOstrelPainting::renderLookShowsTheButtonAsItIsNow()
{
    QFETCH(bool, shownBefore);
    QWidget host;
    host.resize(200, 100);
    auto *button = new Ostrel(&host);
    button->setButtonType(KDE2);
    button->setCaption(QStringLiteral("ذخیره"));
    QImage picture(12, 12, QImage::Format_RGB32);
    picture.fill(qRgb(200, 0, 0));
    button->setPictureNormal(QPixmap::fromImage(picture));
    button->setGeometry(5, 5, 60, 24);
    if (shownBefore) {
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host, PatienceMs));
        host.hide();
    }
    // The resize happens while hidden or before any show, so renderLook must use the new size
    // rather than the last painted one.
    button->resize(90, 31);
    const QImage hidden = button->renderLook(0, false, true, 1.0);
    // The image takes the new widget size, 90 x 31, at ratio 1.0.
    QCOMPARE(hidden.size(), QSize(90, 31));
    // Shown at that size, it paints the same.
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host, PatienceMs));
    // The image rendered while hidden must equal the one rendered once shown at the same size.
    QCOMPARE(button->renderLook(0, false, true, 1.0), hidden);
}

// QTEST_MAIN creates a full application object, which the shown widgets here need.
QTEST_MAIN(TestOstrelPainting)
#include "tst_OstrelPainting.moc"

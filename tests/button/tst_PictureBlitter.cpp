#include "PictureBlitter.h"

#include <QTest>

#include <algorithm>
#include <cmath>

using namespace Tulbutton;

namespace {

constexpr QRgb kBackground = 0xFF1E1E1E; // (30, 30, 30)
constexpr QRgb kMask = 0xFFC0C0C0;

constexpr int kColumns = 8;

// A 8 x 3 picture: column 0 is the mask colour, column 1 dark, column 2 light, column 3 (15, 0, 0),
// column 4 (90, 0, 255); columns 5 and 6 sum to exactly 384 and to 385, the edge of "dark"; column 7
// (2, 1, 0) greys to 2 only when both roundings are made.
QImage Picture()
{
    QImage p(kColumns, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y) {
        p.setPixel(0, y, kMask);
        p.setPixel(1, y, qRgb(10, 200, 30));
        p.setPixel(2, y, qRgb(250, 250, 250));
        p.setPixel(3, y, qRgb(15, 0, 0));
        p.setPixel(4, y, qRgb(90, 0, 255));
        p.setPixel(5, y, qRgb(128, 128, 128));
        p.setPixel(6, y, qRgb(129, 128, 128));
        p.setPixel(7, y, qRgb(2, 1, 0));
    }
    return p;
}

QImage Surface()
{
    QImage s(kColumns + 3, 6, QImage::Format_RGB32);
    s.fill(kBackground);
    return s;
}

} // namespace

class TestPictureBlitter : public QObject
{
    Q_OBJECT

private slots:
    void pixelRules_data();
    void pixelRules();
    void sizes_data();
    void sizes();
    void iconTransparency_data();
    void iconTransparency();
    void softEdgesLieOverTheFace_data();
    void softEdgesLieOverTheFace();
    void maskedAreaOfATransparentPictureAtTwice();
};

void TestPictureBlitter::pixelRules_data()
{
    QTest::addColumn<bool>("useMask");
    QTest::addColumn<qint64>("silhouette");
    QTest::addColumn<bool>("darkOnly");
    QTest::addColumn<bool>("greyscale");
    QTest::addColumn<bool>("blend");
    // Expected surface pixels at (1 + column, 2) for the picture's columns.
    QTest::addColumn<QList<uint>>("expected");
    const uint bg = kBackground;
    const uint red = 0xFFFF0000;
    QTest::newRow("plain, mask on") << true << qint64(-1) << false << false << false
                                    << QList<uint>{bg,         0xFF0AC81E, 0xFFFAFAFA, 0xFF0F0000,
                                                   0xFF5A00FF, 0xFF808080, 0xFF818080, 0xFF020100};
    QTest::newRow("plain, mask off draws the mask colour")
        << false << qint64(-1) << false << false << false
        << QList<uint>{kMask,      0xFF0AC81E, 0xFFFAFAFA, 0xFF0F0000,
                       0xFF5A00FF, 0xFF808080, 0xFF818080, 0xFF020100};
    QTest::newRow("silhouette") << true << qint64(0x0000FF) << false << false << false
                                << QList<uint>{bg, red, red, red, red, red, red, red};
    QTest::newRow("silhouette of dark pixels only (sum above 384 stays; 384 itself is dark)")
        << true << qint64(0x0000FF) << true << false << false
        << QList<uint>{bg, red, bg, red, red, red, bg, red};
    QTest::newRow("silhouette 0 is black") << true << qint64(0) << false << false << false
                                           << QList<uint>{bg,         0xFF000000, 0xFF000000, 0xFF000000,
                                                          0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000};
    // grey: t = round(0.3 R); g = round(t + 0.59 G + 0.11 B), halves to even: (15,0,0) gives 4;
    // (2,1,0) gives round(1 + 0.59) = 2, where one rounding of 1.19 would give 1.
    QTest::newRow("greyscale") << true << qint64(-1) << false << true << false
                               << QList<uint>{bg,         0xFF7C7C7C, 0xFFFAFAFA, 0xFF040404,
                                              0xFF373737, 0xFF808080, 0xFF818181, 0xFF020202};
    QTest::newRow("blend: (2 picture + background) \\ 3")
        << true << qint64(-1) << false << false << true
        << QList<uint>{bg,         0xFF108F1E, 0xFFB0B0B0, 0xFF140A0A,
                       0xFF460AB4, 0xFF5F5F5F, 0xFF605F5F, 0xFF0B0A0A};
}

void TestPictureBlitter::pixelRules()
{
    QFETCH(bool, useMask);
    QFETCH(qint64, silhouette);
    QFETCH(bool, darkOnly);
    QFETCH(bool, greyscale);
    QFETCH(bool, blend);
    QFETCH(QList<uint>, expected);
    QImage surface = Surface();
    BlitOptions o;
    o.maskColour = 0xC0C0C0;
    o.useMaskColor = useMask;
    o.silhouette = silhouette;
    o.darkOnly = darkOnly;
    o.greyscale = greyscale;
    o.blend = blend;
    BlitPicture(surface, 1, 1, kColumns, 3, PreparePicture(Picture()), o);
    for (int c = 0; c < kColumns; ++c)
        QCOMPARE(QString::number(surface.pixel(1 + c, 2), 16), QString::number(expected.at(c), 16));
    QCOMPARE(surface.pixel(0, 2), kBackground); // nothing outside the blit
    QCOMPARE(surface.pixel(1 + kColumns, 2), kBackground);
    QCOMPARE(surface.pixel(3, 4), kBackground);
}

void TestPictureBlitter::sizes_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QPoint>("lastDrawn"); // surface pixel that must carry the picture; none when (-1,-1)
    QTest::newRow("width 0 draws nothing") << 0 << 3 << QPoint(-1, -1);
    QTest::newRow("height 0 draws nothing") << 5 << 0 << QPoint(-1, -1);
    QTest::newRow("negative size: the picture's own") << -1 << -1 << QPoint(5, 3);
    QTest::newRow("smaller than the picture") << 2 << 2 << QPoint(2, 2);
}

void TestPictureBlitter::sizes()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QPoint, lastDrawn);
    QImage surface = Surface();
    QImage picture(5, 3, QImage::Format_RGB32);
    picture.fill(qRgb(1, 2, 3));
    BlitPicture(surface, 1, 1, width, height, picture, BlitOptions());
    if (lastDrawn.x() < 0) {
        QCOMPARE(surface, Surface());
        return;
    }
    QCOMPARE(surface.pixel(lastDrawn), qRgb(1, 2, 3));
    QCOMPARE(surface.pixel(lastDrawn + QPoint(1, 0)), kBackground);
    QCOMPARE(surface.pixel(lastDrawn + QPoint(0, 1)), kBackground);
}

void TestPictureBlitter::iconTransparency_data()
{
    QTest::addColumn<bool>("useMask");
    QTest::addColumn<uint>("expected");
    QTest::newRow("mask on: the face shows") << true << uint(kBackground);
    QTest::newRow("mask off: the mask colour shows") << false << uint(kMask);
}

void TestPictureBlitter::iconTransparency()
{
    QFETCH(bool, useMask);
    QFETCH(uint, expected);
    QImage icon(4, 4, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    icon.setPixel(0, 0, qRgba(255, 0, 0, 255));
    QImage surface = Surface();
    BlitOptions o;
    o.useMaskColor = useMask;
    o.maskColour = 0xC0C0C0;
    o.canvasColour = 0xC0C0C0;
    BlitPicture(surface, 1, 1, 4, 4, PreparePicture(icon), o);
    QCOMPARE(surface.pixel(1, 1), qRgb(255, 0, 0));
    QCOMPARE(surface.pixel(3, 3), QRgb(expected));
}

namespace {

BlitOptions Plain()
{
    BlitOptions o;
    o.maskColour = 0xC0C0C0;
    o.canvasColour = 0xC0C0C0;
    return o;
}

BlitOptions With(void (*change)(BlitOptions &))
{
    BlitOptions o = Plain();
    change(o);
    return o;
}

// Where `pixel` lies on the way from `from` to `to`, channel by channel: the share of the way that
// the widest channel has gone, or -1 when the pixel is off that line by more than rounding.
double ShareOfTheWay(QRgb pixel, QRgb from, QRgb to)
{
    const int channels[3][3] = {{qRed(pixel), qRed(from), qRed(to)},
                                {qGreen(pixel), qGreen(from), qGreen(to)},
                                {qBlue(pixel), qBlue(from), qBlue(to)}};
    int widest = 0;
    for (int i = 1; i < 3; ++i)
        if (std::abs(channels[i][2] - channels[i][1]) > std::abs(channels[widest][2] - channels[widest][1]))
            widest = i;
    const int span = channels[widest][2] - channels[widest][1];
    const double t = span == 0 ? 0.0 : double(channels[widest][0] - channels[widest][1]) / span;
    if (t < -0.01 || t > 1.01)
        return -1;
    for (const auto &c : channels)
        if (std::abs(c[0] - (c[1] + t * (c[2] - c[1]))) > 2.0)
            return -1;
    return t;
}

} // namespace

Q_DECLARE_METATYPE(Tulbutton::BlitOptions)

void TestPictureBlitter::softEdgesLieOverTheFace_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QRgb>("face");
    QTest::addColumn<QRgb>("ink");
    QTest::addColumn<BlitOptions>("options");
    QTest::addColumn<QRgb>("transparentGives");
    QTest::addColumn<QRgb>("opaqueGives");
    const QRgb blue = qRgb(3, 97, 194);
    const QRgb white = qRgb(255, 255, 255);
    const QRgb grey = 0xFFC0C0C0;
    const BlitOptions greyscale = With([](BlitOptions &o) { o.greyscale = true; });
    const BlitOptions maskOff = With([](BlitOptions &o) { o.useMaskColor = false; });
    const BlitOptions blend = With([](BlitOptions &o) { o.blend = true; });
    const BlitOptions darkSilhouette = With([](BlitOptions &o) {
        o.silhouette = 0x808080;
        o.darkOnly = true;
    });
    for (const qreal ratio : {1.0, 2.0}) {
        const auto row = [ratio](const char *name) -> QTestData & {
            return QTest::addRow("%s, %gx", name, ratio) << ratio;
        };
        row("white icon on Korvel's blue face") << blue << white << Plain() << blue << white;
        row("white icon on a white face") << white << white << Plain() << white << white;
        row("dark icon on a light face")
            << qRgb(224, 224, 224) << qRgb(20, 40, 60) << Plain() << qRgb(224, 224, 224) << qRgb(20, 40, 60);
        // The soft edge is greyed as the icon is, never the icon's mix with the face.
        // White greys to 254: 0.3 x 255 rounds to 76, and 76 + 0.59 x 255 + 0.11 x 255 to 254.
        row("greyscale, white icon on the blue face")
            << blue << white << greyscale << blue << qRgb(254, 254, 254);
        row("greyscale, red icon on the blue face")
            << blue << qRgb(200, 30, 30) << greyscale << blue << qRgb(81, 81, 81);
        // Disabled on a dark face: a light icon leaves no silhouette, not even of its edge.
        row("silhouette of dark pixels, white icon on a dark face")
            << qRgb(40, 40, 40) << white << darkSilhouette << qRgb(40, 40, 40) << qRgb(40, 40, 40);
        row("silhouette of dark pixels, dark icon on a light face")
            << qRgb(224, 224, 224) << qRgb(20, 40, 60) << darkSilhouette << qRgb(224, 224, 224)
            << qRgb(128, 128, 128);
        // Mask colour off: the icon lies on its grey square, edges included.
        row("mask colour off, white icon on the blue face") << blue << white << maskOff << grey << white;
        row("blend, white icon on the blue face") << blue << white << blend << blue << qRgb(171, 202, 234);
    }
}

void TestPictureBlitter::softEdgesLieOverTheFace()
{
    // A row of `ink` fading from fully transparent to opaque, with a few pixels of each at its
    // ends: every pixel drawn lies on the way from what a transparent pixel gives to what an opaque
    // one gives, and goes that way step by step, so no ring of another colour shows.
    QFETCH(qreal, ratio);
    QFETCH(QRgb, face);
    QFETCH(QRgb, ink);
    QFETCH(BlitOptions, options);
    QFETCH(QRgb, transparentGives);
    QFETCH(QRgb, opaqueGives);
    constexpr int kEnds = 4;
    QImage icon(256 + 2 * kEnds, 1, QImage::Format_ARGB32);
    for (int x = 0; x < icon.width(); ++x)
        icon.setPixel(x, 0, qRgba(qRed(ink), qGreen(ink), qBlue(ink), std::clamp(x - kEnds, 0, 255)));
    QImage surface(icon.size() * ratio, QImage::Format_RGB32);
    surface.setDevicePixelRatio(ratio);
    surface.fill(face);
    BlitPicture(surface, 0, 0, -1, -1, PreparePicture(icon), options);
    for (int y = 0; y < surface.height(); ++y) {
        double last = 0;
        for (int x = 0; x < surface.width(); ++x) {
            const QRgb p = surface.pixel(x, y);
            const double t = ShareOfTheWay(p, transparentGives, opaqueGives);
            QVERIFY2(
                t >= last - 0.02,
                qPrintable(
                    QStringLiteral("pixel %1 gives #%2").arg(x).arg(p & 0xFFFFFF, 6, 16, QLatin1Char('0'))));
            last = t;
        }
        QCOMPARE(surface.pixel(0, y), transparentGives);
        QCOMPARE(surface.pixel(surface.width() - 1, y), opaqueGives);
    }
}

void TestPictureBlitter::maskedAreaOfATransparentPictureAtTwice()
{
    // A 1x picture with transparency that also uses the mask colour, drawn on a surface of twice
    // its resolution: a transparent border, a red body, and a square of the mask colour inside it.
    QImage picture(12, 12, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int y = 2; y < 10; ++y)
        for (int x = 2; x < 10; ++x)
            picture.setPixel(x, y, x >= 4 && x < 8 && y >= 4 && y < 8 ? kMask : qRgb(255, 0, 0));
    QImage surface(24, 24, QImage::Format_RGB32);
    surface.setDevicePixelRatio(2.0);
    surface.fill(qRgb(0, 0, 255));
    BlitOptions o;
    o.maskColour = 0xC0C0C0;
    o.canvasColour = 0xC0C0C0;
    BlitPicture(surface, 0, 0, -1, -1, PreparePicture(picture), o);
    // Both the masked square and the border blend into the face: every pixel is the face, the red
    // or a mixture of the two, none a mixture with the mask colour's grey.
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x)
            QVERIFY2(qGreen(surface.pixel(x, y)) == 0,
                     qPrintable(QStringLiteral("pixel %1,%2 is #%3")
                                    .arg(x)
                                    .arg(y)
                                    .arg(surface.pixel(x, y) & 0xFFFFFF, 6, 16, QLatin1Char('0'))));
    QCOMPARE(surface.pixel(12, 12), qRgb(0, 0, 255)); // the middle of the masked square
    QCOMPARE(surface.pixel(6, 6), qRgb(255, 0, 0));   // the body
}

QTEST_GUILESS_MAIN(TestPictureBlitter)
#include "tst_PictureBlitter.moc"

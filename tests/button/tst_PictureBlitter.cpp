#include "PictureBlitter.h"

#include <QTest>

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

void TestPictureBlitter::softEdgesLieOverTheFace_data()
{
    QTest::addColumn<QRgb>("face");
    QTest::addColumn<QRgb>("ink");
    QTest::newRow("white icon on Korvel's blue face") << qRgb(3, 97, 194) << qRgb(255, 255, 255);
    QTest::newRow("white icon on a white face") << qRgb(255, 255, 255) << qRgb(255, 255, 255);
    QTest::newRow("dark icon on a light face") << qRgb(224, 224, 224) << qRgb(20, 40, 60);
}

void TestPictureBlitter::softEdgesLieOverTheFace()
{
    // One row of `ink` fading from fully transparent to opaque: every pixel drawn lies between the
    // face and the ink, channel by channel, so no fringe in the mask colour shows.
    QFETCH(QRgb, face);
    QFETCH(QRgb, ink);
    QImage icon(256, 1, QImage::Format_ARGB32);
    for (int alpha = 0; alpha < 256; ++alpha)
        icon.setPixel(alpha, 0, qRgba(qRed(ink), qGreen(ink), qBlue(ink), alpha));
    QImage surface(256, 1, QImage::Format_RGB32);
    surface.fill(face);
    BlitOptions o;
    o.maskColour = 0xC0C0C0;
    o.canvasColour = 0xC0C0C0;
    BlitPicture(surface, 0, 0, -1, -1, PreparePicture(icon), o);
    const auto between = [](int value, int a, int b) {
        return value >= std::min(a, b) - 1 && value <= std::max(a, b) + 1;
    };
    for (int x = 0; x < 256; ++x) {
        const QRgb p = surface.pixel(x, 0);
        QVERIFY2(between(qRed(p), qRed(face), qRed(ink)) && between(qGreen(p), qGreen(face), qGreen(ink)) &&
                     between(qBlue(p), qBlue(face), qBlue(ink)),
                 qPrintable(
                     QStringLiteral("alpha %1 gives #%2").arg(x).arg(p & 0xFFFFFF, 6, 16, QLatin1Char('0'))));
    }
    QCOMPARE(surface.pixel(0, 0), face);
    QCOMPARE(surface.pixel(255, 0), ink);
}

QTEST_GUILESS_MAIN(TestPictureBlitter)
#include "tst_PictureBlitter.moc"

// Runs with QT_SCALE_FACTOR=2: every logical pixel of the first screen is 2 x 2 device pixels; a
// second screen (two-screens.json) has 4 x 4.
#include "Ostrel.h"
#include "OstrelProbe.h"
#include "StandardButton.h"

#include <QFontMetrics>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWindow>

using namespace Tulbutton;

namespace {

// The image with the ratio left out, so that images of equal pixels compare equal.
QImage Pixels(QImage image)
{
    image.setDevicePixelRatio(1.0);
    return image.convertToFormat(QImage::Format_RGB32);
}

// A render at 1x blown up to 2x: every pixel repeated as a 2 x 2 block.
QImage BlownUp(const QImage &oneTimes)
{
    return Pixels(oneTimes).scaled(oneTimes.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// How many 2 x 2 blocks of `rect` (device pixels) hold more than one colour: 0 for a blown-up image.
int MixedBlocks(const QImage &image, const QRect &rect)
{
    int mixed = 0;
    for (int y = rect.top() & ~1; y + 1 <= rect.bottom(); y += 2)
        for (int x = rect.left() & ~1; x + 1 <= rect.right(); x += 2) {
            const QRgb p = image.pixel(x, y);
            if (image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p || image.pixel(x + 1, y + 1) != p)
                ++mixed;
        }
    return mixed;
}

// 8 x 8 device pixels at ratio 2 (4 x 4 logical): a diagonal, so its blocks are not uniform.
QPixmap SharpPicture()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(qRgb(250, 250, 250));
    for (int i = 0; i < 8; ++i)
        image.setPixel(i, i, qRgb(200, 0, 0));
    image.setDevicePixelRatio(2.0);
    return QPixmap::fromImage(image);
}

} // namespace

class TestOstrelScaled : public QObject
{
    Q_OBJECT

private slots:
    void surfaceHasTheScreensResolution();
    void linesStayOneLogicalPixel_data();
    void linesStayOneLogicalPixel();
    void captionIsDrawnAtFullResolution();
    void pictureIsDrawnAtFullResolution();
    void anotherScreenRebuildsTheSurface();
    void newSurfaceIsFilledWhilePaintingIsOff_data();
    void newSurfaceIsFilledWhilePaintingIsOff();
    void largePictureIsScaledOnceAndOnlyWhereDrawn();
    void longCaptionIsLaidOutOnlyWhereSeen_data();
    void longCaptionIsLaidOutOnlyWhereSeen();
};

void TestOstrelScaled::surfaceHasTheScreensResolution()
{
    StandardButton b(FlatHighlight);
    QVERIFY(QTest::qWaitForWindowExposed(&b.host, PatienceMs));
    QCOMPARE(b.button->devicePixelRatioF(), 2.0);
    QCOMPARE(b.button->surface().devicePixelRatio(), 2.0);
    QCOMPARE(b.button->surface().size(), QSize(2 * kW, 2 * kH));
    // What the screen shows is the surface, pixel for pixel.
    QCOMPARE(Pixels(b.button->grab().toImage()), Pixels(b.button->surface()));
}

void TestOstrelScaled::linesStayOneLogicalPixel_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("hovering");
    QTest::addColumn<bool>("focused");
    QTest::newRow("1 up, focused") << 1 << 0 << false << true;
    QTest::newRow("2 pressed") << 2 << 2 << false << false;
    QTest::newRow("3 hover: gradient and edges") << 3 << 0 << true << false;
    QTest::newRow("4 pressed: diagonal") << 4 << 2 << false << false;
    QTest::newRow("5 up") << 5 << 0 << false << false;
    QTest::newRow("8 hover") << 8 << 0 << true << false;
    QTest::newRow("9 pressed") << 9 << 2 << true << false;
    QTest::newRow("13 pressed: ellipse and rim") << 13 << 2 << false << false;
    QTest::newRow("14 up: gradient") << 14 << 0 << false << true;
}

void TestOstrelScaled::linesStayOneLogicalPixel()
{
    QFETCH(int, style);
    QFETCH(int, state);
    QFETCH(bool, hovering);
    QFETCH(bool, focused);
    StandardButton b(style);
    const QImage twice = b.button->renderLook(state, hovering, focused);
    QCOMPARE(twice.devicePixelRatio(), 2.0);
    QCOMPARE(Pixels(twice), BlownUp(b.button->renderLook(state, hovering, focused, 1.0)));
}

void TestOstrelScaled::captionIsDrawnAtFullResolution()
{
    StandardButton b(FlatHighlight);
    b.button->resize(120, 40);
    b.button->setCaption(QStringLiteral("ذخیره Save"));
    const QImage twice = Pixels(b.button->renderLook(0, false, false));
    const QImage blownUp = BlownUp(b.button->renderLook(0, false, false, 1.0));
    const QRect caption =
        OstrelProbe::captionGeometry(*b.button).captionRect.toQRect().adjusted(-3, -3, 3, 3);
    const QRect device(caption.topLeft() * 2, caption.size() * 2);
    QVERIFY(MixedBlocks(twice, device) > 0); // glyph edges finer than a logical pixel
    QCOMPARE(MixedBlocks(blownUp, device), 0);
    // Away from the caption the two are the same.
    QImage outside = twice;
    QImage outsideBlownUp = blownUp;
    for (QImage *image : {&outside, &outsideBlownUp}) {
        QPainter p(image);
        p.fillRect(device, Qt::black);
    }
    QCOMPARE(outside, outsideBlownUp);
}

void TestOstrelScaled::pictureIsDrawnAtFullResolution()
{
    StandardButton b(FlatHighlight);
    b.button->setPictureNormal(SharpPicture());
    QCOMPARE(OstrelProbe::pictureSize(*b.button), QSize(4, 4)); // laid out in logical pixels
    const QImage twice = Pixels(b.button->renderLook(0, false, false));
    const QRect picture(2 * 18, 2 * 8, 8, 8); // centred: logical (18, 8)
    QVERIFY(MixedBlocks(twice, picture) > 0);
    QCOMPARE(twice.pixel(2 * 18, 2 * 8), qRgb(200, 0, 0));
    QCOMPARE(twice.pixel(2 * 18 + 1, 2 * 8), qRgb(250, 250, 250));
    QCOMPARE(twice.pixel(2 * 18 + 1, 2 * 8 + 1), qRgb(200, 0, 0));
}

void TestOstrelScaled::anotherScreenRebuildsTheSurface()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    QVERIFY(screens.size() >= 2);
    QScreen *second = screens.at(1);
    QCOMPARE(second->devicePixelRatio(), 4.0);
    StandardButton b(FlatHighlight);
    QVERIFY(QTest::qWaitForWindowExposed(&b.host, PatienceMs));
    QCOMPARE(b.button->surface().devicePixelRatio(), 2.0);
    b.host.windowHandle()->setScreen(second);
    b.host.move(second->geometry().topLeft() + QPoint(10, 10));
    QTRY_COMPARE(b.button->devicePixelRatioF(), 4.0);
    b.button->repaint(); // the window's next paint on that screen
    QCOMPARE(b.button->surface().devicePixelRatio(), 4.0);
    QCOMPARE(b.button->surface().size(), QSize(4 * kW, 4 * kH));
    // The look painted last, painted anew at the new resolution (the button has the focus).
    QCOMPARE(Pixels(b.button->surface()), Pixels(b.button->renderLook(0, false, b.button->hasFocus())));
}

void TestOstrelScaled::newSurfaceIsFilledWhilePaintingIsOff_data()
{
    QTest::addColumn<bool>("anotherScreen");
    QTest::newRow("resized") << false;
    QTest::newRow("moved to a screen of another density") << true;
}

void TestOstrelScaled::newSurfaceIsFilledWhilePaintingIsOff()
{
    // With painting off, a new drawing surface is painted by nothing: it shows the face colour
    // (&HC0C0C0 in `Force Standard`), never what its memory held before.
    QFETCH(bool, anotherScreen);
    StandardButton b(FlatHighlight);
    QVERIFY(QTest::qWaitForWindowExposed(&b.host, PatienceMs));
    b.button->DisableRefresh();
    const qreal ratio = anotherScreen ? 4.0 : 2.0;
    const QSize size = anotherScreen ? QSize(kW, kH) : QSize(kW + 13, kH + 7);
    {
        // Memory of the new surface's size just freed, full of a colour no look has.
        QImage freed(size * ratio, QImage::Format_RGB32);
        freed.fill(qRgb(255, 0, 255));
    }
    if (anotherScreen) {
        QScreen *second = QGuiApplication::screens().at(1);
        b.host.windowHandle()->setScreen(second);
        b.host.move(second->geometry().topLeft() + QPoint(10, 10));
        QTRY_COMPARE(b.button->devicePixelRatioF(), ratio);
        b.button->repaint();
    } else {
        b.button->resize(size);
    }
    const QImage surface = Pixels(b.button->surface());
    QCOMPARE(surface.size(), size * ratio);
    int otherPixels = 0;
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x)
            otherPixels += surface.pixel(x, y) != qRgb(0xC0, 0xC0, 0xC0) ? 1 : 0;
    QCOMPARE(otherPixels, 0);
}

void TestOstrelScaled::largePictureIsScaledOnceAndOnlyWhereDrawn()
{
    // A 2,000-pixel picture at 1x on the 2x screen, with embossed copies a pixel off: the part that
    // lands on the button is scaled once, and every look and copy is drawn from it.
    StandardButton b(FlatHighlight);
    QVERIFY(QTest::qWaitForWindowExposed(&b.host, PatienceMs));
    QImage image(2000, 2000, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7) & 0xFF, (y * 13) & 0xFF, ((x + y) * 5) & 0xFF));
    b.button->setSpecialEffect(cbEmbossed);
    b.button->setPictureNormal(QPixmap::fromImage(image));
    const ScaledPictureCache &scaled = OstrelProbe::scaledPictures(*b.button);
    const quint64 made = scaled.made();
    QCOMPARE(made, 1u);
    for (const int state : {0, 2})
        for (const bool hovering : {false, true})
            QVERIFY(!b.button->renderLook(state, hovering, hovering).isNull());
    QCOMPARE(scaled.made(), made);
    QVERIFY(scaled.bytes() < 2 * b.button->surface().sizeInBytes());
    // Drawn at twice its size: the 1x look blown up.
    QCOMPARE(Pixels(b.button->renderLook(0, false, false)),
             BlownUp(b.button->renderLook(0, false, false, 1.0)));
}

void TestOstrelScaled::longCaptionIsLaidOutOnlyWhereSeen_data()
{
    // A caption far longer, or a font far larger, than the button shows: only the lines that fill it
    // are laid out and drawn, as if the caption ended with them, and no mask is kept for the rest.
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("sameLook"); // a caption that shows alike
    QString words;
    QString firstWords;
    for (int i = 0; i < 20000; ++i) {
        words += i % 2 ? QStringLiteral("ذخیره ") : QStringLiteral("کلید ");
        if (i == 40)
            firstWords = words;
    }
    QTest::newRow("20,000 words") << words << 9 << firstWords;
    QTest::newRow("a 1,000-point font") << QStringLiteral("ذخیره Save") << 1000 << QString();
}

void TestOstrelScaled::longCaptionIsLaidOutOnlyWhereSeen()
{
    QFETCH(QString, caption);
    QFETCH(int, points);
    QFETCH(QString, sameLook);
    StandardButton b(FlatHighlight);
    b.button->resize(100, 30);
    QFont font = b.button->Font();
    font.setPointSize(points);
    b.button->setFontProperty(font);
    b.button->setCaption(caption);
    QVERIFY(OstrelProbe::captionGeometry(*b.button).captionLength < 1000);
    QVERIFY(OstrelProbe::captionGeometry(*b.button).captionHeight <
            2 * 30 + QFontMetrics(font).lineSpacing());
    QVERIFY(OstrelProbe::captionMasks(*b.button).bytes() <= 2 * b.button->surface().sizeInBytes());
    if (sameLook.isEmpty())
        return;
    StandardButton other(FlatHighlight);
    other.button->resize(100, 30);
    other.button->setFontProperty(font);
    other.button->setCaption(sameLook);
    QCOMPARE(b.button->renderLook(0, false, false), other.button->renderLook(0, false, false));
}

QTEST_MAIN(TestOstrelScaled)
#include "tst_OstrelScaled.moc"

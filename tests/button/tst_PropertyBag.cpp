#include "PropertyBag.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QTest>

using namespace Tulbutton;

namespace {

// A 4 x 2 picture as the text form holds it: its PNG in base 64.
QString PictureBase64()
{
    QImage picture(4, 2, QImage::Format_RGB32);
    picture.fill(qRgb(9, 8, 7));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return QString::fromLatin1(png.toBase64());
}

} // namespace

class TestPropertyBag : public QObject
{
    Q_OBJECT

private slots:
    void keysAreFoundWithoutRegardToCase();
    void textFormRoundTripsEveryKind();
    void pictureKeepsItsRatio_data();
    void pictureKeepsItsRatio();
    void malformedText_data();
    void malformedText();
    void hostFormLeadsWithExtentsAndLowersKeys();
};

void TestPropertyBag::keysAreFoundWithoutRegardToCase()
{
    PropertyBag bag;
    bag.write(QStringLiteral("BTYPE"), 8);
    QCOMPARE(bag.read(QStringLiteral("btype"), 2).toInt(), 8);
    QCOMPARE(bag.read(QStringLiteral("BType"), 2).toInt(), 8);
    QCOMPARE(bag.read(QStringLiteral("TX"), QStringLiteral("none")).toString(), QStringLiteral("none"));
    bag.write(QStringLiteral("btype"), 9); // replaces, keeps one entry
    QCOMPARE(bag.size(), 1);
    QCOMPARE(bag.read(QStringLiteral("BTYPE"), 2).toInt(), 9);
}

void TestPropertyBag::textFormRoundTripsEveryKind()
{
    QImage picture(5, 3, QImage::Format_RGB32);
    picture.fill(qRgb(1, 2, 3));
    picture.setPixel(4, 2, qRgb(200, 100, 50));
    QFont font(QStringLiteral("IRANSansWeb(FaNum) Medium"));
    font.setPointSizeF(9);

    PropertyBag bag;
    bag.write(QStringLiteral("BTYPE"), qint32(-7));
    bag.write(QStringLiteral("MPTR"), QVariant::fromValue(qint16(99)));
    bag.write(QStringLiteral("ENAB"), true);
    bag.write(QStringLiteral("SOFT"), false);
    bag.write(QStringLiteral("BCOL"), 0x8000000Fu);
    bag.write(QStringLiteral("TX"), QStringLiteral("ذخیره \"&&\" \\ \nسطر"));
    bag.write(QStringLiteral("FONT"), font);
    bag.write(QStringLiteral("PICN"), picture);
    bag.write(QStringLiteral("PICH"), QImage());

    const QString text = bag.toText();
    QVERIFY(text.contains(QStringLiteral("ENAB = b -1")));
    QVERIFY(text.contains(QStringLiteral("BCOL = c &H8000000F")));
    QString error;
    const auto back = PropertyBag::fromText(text, &error);
    QVERIFY2(back.has_value(), qPrintable(error));
    QCOMPARE(back->keys(), bag.keys());
    QCOMPARE(back->read(QStringLiteral("BTYPE"), 0).toInt(), -7);
    QCOMPARE(back->read(QStringLiteral("MPTR"), 0).typeId(), int(QMetaType::Short));
    QCOMPARE(back->read(QStringLiteral("MPTR"), 0).toInt(), 99);
    QCOMPARE(back->read(QStringLiteral("ENAB"), false).toBool(), true);
    QCOMPARE(back->read(QStringLiteral("SOFT"), true).toBool(), false);
    QCOMPARE(back->read(QStringLiteral("BCOL"), 0u).toUInt(), 0x8000000Fu);
    QCOMPARE(back->read(QStringLiteral("TX"), QString()).toString(),
             bag.read(QStringLiteral("TX"), 0).toString());
    QCOMPARE(back->read(QStringLiteral("FONT"), QFont()).value<QFont>(), font);
    QCOMPARE(
        back->read(QStringLiteral("PICN"), QImage()).value<QImage>().convertToFormat(QImage::Format_RGB32),
        picture);
    QVERIFY(back->read(QStringLiteral("PICH"), QImage(1, 1, QImage::Format_RGB32)).value<QImage>().isNull());
}

void TestPropertyBag::pictureKeepsItsRatio_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("logicalSize");
    // Written from a picture of that ratio, and text written before ratios were kept.
    QTest::newRow("2x") << QString() << 2.0 << QSize(2, 1);
    QTest::newRow("1.5x") << QString() << 1.5 << QSize(3, 1);
    QTest::newRow("1x") << QString() << 1.0 << QSize(4, 2);
    QTest::newRow("older text without a ratio reads as 1x")
        << QStringLiteral("PICN = p ") + PictureBase64() << 1.0 << QSize(4, 2);
}

void TestPropertyBag::pictureKeepsItsRatio()
{
    QFETCH(QString, text);
    QFETCH(qreal, ratio);
    QFETCH(QSize, logicalSize);
    if (text.isEmpty()) {
        QImage picture(4, 2, QImage::Format_RGB32);
        picture.fill(qRgb(9, 8, 7));
        picture.setDevicePixelRatio(ratio);
        PropertyBag bag;
        bag.write(QStringLiteral("PICN"), picture);
        text = bag.toText();
        QCOMPARE(text.contains(u'@'), ratio != 1.0); // a 1x picture's text stays as it always was
    }
    QString error;
    const auto back = PropertyBag::fromText(text, &error);
    QVERIFY2(back.has_value(), qPrintable(error));
    const QImage picture = back->read(QStringLiteral("PICN"), QImage()).value<QImage>();
    QCOMPARE(picture.size(), QSize(4, 2));
    QCOMPARE(picture.devicePixelRatio(), ratio);
    QCOMPARE(picture.deviceIndependentSize().toSize(), logicalSize);
}

void TestPropertyBag::malformedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("no kind") << QStringLiteral("BTYPE = 8");
    QTest::newRow("unknown kind") << QStringLiteral("BTYPE = z 8");
    QTest::newRow("not a number") << QStringLiteral("BTYPE = i eight");
    QTest::newRow("16-bit out of range") << QStringLiteral("MPTR = w 70000");
    QTest::newRow("Boolean other than -1 or 0") << QStringLiteral("ENAB = b 1");
    QTest::newRow("colour without &H") << QStringLiteral("BCOL = c FF");
    QTest::newRow("unterminated string") << QStringLiteral("TX = s \"abc");
    QTest::newRow("broken picture") << QStringLiteral("PICN = p AAAA");
    QTest::newRow("picture with a ratio of 0") << QStringLiteral("PICN = p %1 @0").arg(PictureBase64());
    QTest::newRow("picture with a ratio beyond any screen")
        << QStringLiteral("PICN = p %1 @1e300").arg(PictureBase64());
    QTest::newRow("picture with a ratio that is no number")
        << QStringLiteral("PICN = p %1 @two").arg(PictureBase64());
    QTest::newRow("picture with a ratio without @") << QStringLiteral("PICN = p %1 2").arg(PictureBase64());
    QTest::newRow("picture with more after its ratio")
        << QStringLiteral("PICN = p %1 @2 @2").arg(PictureBase64());
    QTest::newRow("second line broken") << QStringLiteral("BTYPE = i 8\nTX = s abc");
}

void TestPropertyBag::malformedText()
{
    QFETCH(QString, text);
    QString error;
    QVERIFY(!PropertyBag::fromText(text, &error).has_value());
    QVERIFY(!error.isEmpty());
}

void TestPropertyBag::hostFormLeadsWithExtentsAndLowersKeys()
{
    PropertyBag bag;
    bag.write(QStringLiteral("BTYPE"), 8);
    bag.write(QStringLiteral("PICN"), QImage());
    bag.write(QStringLiteral("TX"), QStringLiteral("ثبت"));
    const PropertyBag host = bag.toHostForm(2540, 873);
    QCOMPARE(host.keys(), (QStringList{QStringLiteral("_extentx"), QStringLiteral("_extenty"),
                                       QStringLiteral("btype"), QStringLiteral("tx")}));
    QCOMPARE(host.read(QStringLiteral("_EXTENTX"), 0).toInt(), 2540);
    QCOMPARE(host.read(QStringLiteral("TX"), QString()).toString(), QStringLiteral("ثبت"));
}

QTEST_MAIN(TestPropertyBag)
#include "tst_PropertyBag.moc"

/*
 * Tests PropertyBag, a store of values under keys that match without regard to case, mostly
 * through its text form. toText writes each entry as a line of key, equals sign, a one-letter kind
 * and the value, and fromText reads such lines back. fromText skips any line it cannot parse,
 * names it in the dropped list and keeps the lines around it. The tests cover key lookup, a round
 * trip of every value kind, the "@" ratio suffix of pictures, the picture limits that canHold
 * enforces on write and read, and the form toHostForm builds. Each test builds its own bag, so no
 * state passes between them.
 */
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
    // Filled with one colour so the PNG is small; the 4 x 2 pixel size is what the text-only row
    // of pictureKeepsItsRatio expects to read back.
    QImage picture(4, 2, QImage::Format_RGB32);
    picture.fill(qRgb(9, 8, 7));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    // Base 64 output is plain ASCII, so converting it as Latin-1 keeps every character.
    return QString::fromLatin1(png.toBase64());
}

} // namespace

// Each private slot is one test; a slot ending in _data supplies the rows QTest runs its namesake
// with, one run per row.
class TestPropertyBag : public QObject
{
    Q_OBJECT

private slots:
    void keysAreFoundWithoutRegardToCase();
    void textFormRoundTripsEveryKind();
    void pictureKeepsItsRatio_data();
    void pictureKeepsItsRatio();
    void unreadableLineIsDroppedAlone_data();
    void unreadableLineIsDroppedAlone();
    void picturesBeyondWhatASetHolds_data();
    void picturesBeyondWhatASetHolds();
    void hostFormLeadsWithExtentsAndLowersKeys();
};

// The key is written in upper case and read back in lower and mixed case, so matching must ignore
// case in both directions.
void TestPropertyBag::keysAreFoundWithoutRegardToCase()
{
    PropertyBag bag;
    bag.write(QStringLiteral("BTYPE"), 8);
    QCOMPARE(bag.read(QStringLiteral("btype"), 2).toInt(), 8);
    QCOMPARE(bag.read(QStringLiteral("BType"), 2).toInt(), 8);
    // A key never written yields the default given as read's second argument, unchanged.
    QCOMPARE(bag.read(QStringLiteral("TX"), QStringLiteral("none")).toString(), QStringLiteral("none"));
    bag.write(QStringLiteral("btype"), 9); // replaces, keeps one entry
    // The second write, under another case of the same key, replaced the value instead of adding a
    // second entry, so the count stays 1.
    QCOMPARE(bag.size(), 1);
    QCOMPARE(bag.read(QStringLiteral("BTYPE"), 2).toInt(), 9);
}

// Stores one value of each kind the text form knows, then checks that fromText drops no line,
// keeps the key order and gives back every value and its type.
void TestPropertyBag::textFormRoundTripsEveryKind()
{
    QImage picture(5, 3, QImage::Format_RGB32);
    picture.fill(qRgb(1, 2, 3));
    // One pixel differs from the rest, so a flipped or shifted picture fails the comparison at the
    // end.
    picture.setPixel(4, 2, qRgb(200, 100, 50));
    QFont font(QStringLiteral("IRANSansWeb(FaNum) Medium"));
    font.setPointSizeF(9);

    PropertyBag bag;
    bag.write(QStringLiteral("BTYPE"), qint32(-7));
    // Wrapped as qint16 so the round trip must keep the 16-bit type, which the typeId check below
    // asserts.
    bag.write(QStringLiteral("MPTR"), QVariant::fromValue(qint16(99)));
    bag.write(QStringLiteral("ENAB"), true);
    bag.write(QStringLiteral("SOFT"), false);
    // The high bit is set, so 0x8000000F does not fit a qint32; it must stay unsigned, and the
    // text shows it as &H8000000F.
    bag.write(QStringLiteral("BCOL"), 0x8000000Fu);
    // Quotes, the ampersand pair, a backslash and a newline exercise the string escaping of the
    // text form.
    bag.write(QStringLiteral("TX"), QStringLiteral("ذخیره \"&&\" \\ \nسطر"));
    bag.write(QStringLiteral("FONT"), font);
    bag.write(QStringLiteral("PICN"), picture);
    bag.write(QStringLiteral("PICH"), QImage());

    const QString text = bag.toText();
    // True is written as -1; the unreadable-line rows show that "b 1" is refused on reading.
    QVERIFY(text.contains(QStringLiteral("ENAB = b -1")));
    QVERIFY(text.contains(QStringLiteral("BCOL = c &H8000000F")));
    QStringList dropped;
    const PropertyBag back = PropertyBag::fromText(text, &dropped);
    QVERIFY2(dropped.isEmpty(), qPrintable(dropped.join(u'\n')));
    // keys() must match in order, so fromText restores the entries in the order toText wrote them.
    QCOMPARE(back.keys(), bag.keys());
    QCOMPARE(back.read(QStringLiteral("BTYPE"), 0).toInt(), -7);
    QCOMPARE(back.read(QStringLiteral("MPTR"), 0).typeId(), int(QMetaType::Short));
    QCOMPARE(back.read(QStringLiteral("MPTR"), 0).toInt(), 99);
    QCOMPARE(back.read(QStringLiteral("ENAB"), false).toBool(), true);
    QCOMPARE(back.read(QStringLiteral("SOFT"), true).toBool(), false);
    QCOMPARE(back.read(QStringLiteral("BCOL"), 0u).toUInt(), 0x8000000Fu);
    QCOMPARE(back.read(QStringLiteral("TX"), QString()).toString(),
             bag.read(QStringLiteral("TX"), 0).toString());
    QCOMPARE(back.read(QStringLiteral("FONT"), QFont()).value<QFont>(), font);
    // The picture comes back from PNG and may have another format, so it is converted to RGB32
    // before its pixels are compared.
    QCOMPARE(
        back.read(QStringLiteral("PICN"), QImage()).value<QImage>().convertToFormat(QImage::Format_RGB32),
        picture);
    // A null picture reads back as null, not as the 1 x 1 default, so an empty picture is a stored
    // value and not a missing key.
    QVERIFY(back.read(QStringLiteral("PICH"), QImage(1, 1, QImage::Format_RGB32)).value<QImage>().isNull());
}

// Rows with an empty text make the test write a 4 x 2 picture at that ratio itself. The logical
// size is pixel size divided by ratio: at 2, 4 x 2 gives 2 x 1; at 1.5 it gives 2.67 x 1.33, which
// toSize rounds to 3 x 1.
void TestPropertyBag::pictureKeepsItsRatio_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("logicalSize");
    // Written from a picture of that ratio, and text written before ratios were kept.
    QTest::newRow("2x") << QString() << 2.0 << QSize(2, 1);
    QTest::newRow("1.5x") << QString() << 1.5 << QSize(3, 1);
    QTest::newRow("1x") << QString() << 1.0 << QSize(4, 2);
    // A picture line with no "@" suffix must read as ratio 1.
    QTest::newRow("older text without a ratio reads as 1x")
        << QStringLiteral("PICN = p ") + PictureBase64() << 1.0 << QSize(4, 2);
}

void TestPropertyBag::pictureKeepsItsRatio()
{
    QFETCH(QString, text);
    QFETCH(qreal, ratio);
    QFETCH(QSize, logicalSize);
    // An empty text means the row supplies only a ratio, so the text is produced here by writing a
    // picture at it.
    if (text.isEmpty()) {
        QImage picture(4, 2, QImage::Format_RGB32);
        picture.fill(qRgb(9, 8, 7));
        picture.setDevicePixelRatio(ratio);
        PropertyBag bag;
        bag.write(QStringLiteral("PICN"), picture);
        text = bag.toText();
        QCOMPARE(text.contains(u'@'), ratio != 1.0); // a 1x picture's text stays as it always was
    }
    QStringList dropped;
    const PropertyBag back = PropertyBag::fromText(text, &dropped);
    QVERIFY2(dropped.isEmpty(), qPrintable(dropped.join(u'\n')));
    const QImage picture = back.read(QStringLiteral("PICN"), QImage()).value<QImage>();
    // The pixel size is kept whatever the ratio; only devicePixelRatio, and so the logical size,
    // differs between rows.
    QCOMPARE(picture.size(), QSize(4, 2));
    QCOMPARE(picture.devicePixelRatio(), ratio);
    // deviceIndependentSize divides the pixel size by the ratio; toSize rounds, so 4 / 1.5 = 2.67
    // becomes 3.
    QCOMPARE(picture.deviceIndependentSize().toSize(), logicalSize);
}

void TestPropertyBag::unreadableLineIsDroppedAlone_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("named"); // what the description of the dropped line names
    QTest::newRow("no kind") << QStringLiteral("BTYPE = 8") << QStringLiteral("line 2 (BTYPE)");
    QTest::newRow("unknown kind") << QStringLiteral("BTYPE = z 8") << QStringLiteral("line 2 (BTYPE)");
    QTest::newRow("not a number") << QStringLiteral("BTYPE = i eight") << QStringLiteral("line 2 (BTYPE)");
    // 70000 is above every 16-bit value, so kind w refuses it.
    QTest::newRow("16-bit out of range")
        << QStringLiteral("MPTR = w 70000") << QStringLiteral("line 2 (MPTR)");
    QTest::newRow("Boolean other than -1 or 0")
        << QStringLiteral("ENAB = b 1") << QStringLiteral("line 2 (ENAB)");
    // A colour value must start with &H, as toText writes it.
    QTest::newRow("colour without &H") << QStringLiteral("BCOL = c FF") << QStringLiteral("line 2 (BCOL)");
    QTest::newRow("unterminated string") << QStringLiteral("CAP = s \"abc") << QStringLiteral("line 2 (CAP)");
    // Short base 64 that is no PNG, so the picture cannot be decoded.
    QTest::newRow("broken picture") << QStringLiteral("PICN = p AAAA") << QStringLiteral("line 2 (PICN)");
    // The ratio must be "@" followed by a number, and nothing may follow it; these three rows
    // break one rule each.
    QTest::newRow("picture with a ratio that is no number")
        << QStringLiteral("PICN = p %1 @two").arg(PictureBase64()) << QStringLiteral("line 2 (PICN)");
    QTest::newRow("picture with a ratio without @")
        << QStringLiteral("PICN = p %1 2").arg(PictureBase64()) << QStringLiteral("line 2 (PICN)");
    QTest::newRow("picture with more after its ratio")
        << QStringLiteral("PICN = p %1 @2 @2").arg(PictureBase64()) << QStringLiteral("line 2 (PICN)");
    // A line without a key is labelled by its line number alone, with no name in parentheses.
    QTest::newRow("no key") << QStringLiteral("= i 8") << QStringLiteral("line 2");
    QTest::newRow("no equals sign") << QStringLiteral("BTYPE") << QStringLiteral("line 2");
}

void TestPropertyBag::unreadableLineIsDroppedAlone()
{
    // The lines around it are read; the one that cannot be is left out and named.
    QFETCH(QString, line);
    QFETCH(QString, named);
    QStringList dropped;
    const PropertyBag bag =
        PropertyBag::fromText(QStringLiteral("FX = i 3\n%1\nTX = s \"ثبت\"\n").arg(line), &dropped);
    QCOMPARE(bag.keys(), (QStringList{QStringLiteral("FX"), QStringLiteral("TX")}));
    QCOMPARE(bag.read(QStringLiteral("TX"), QString()).toString(), QStringLiteral("ثبت"));
    // Exactly one dropped entry, worded as the label followed by "cannot be read".
    QCOMPARE(dropped, QStringList{named + QStringLiteral(" cannot be read")});
}

void TestPropertyBag::picturesBeyondWhatASetHolds_data()
{
    // Pictures of every ratio and size: a set holds (and its text reads back) those within 1/16 to
    // 16, 32,767 pixels a side and 128 MiB at 32 bits a pixel; others are refused when written into
    // a set and dropped when met in a text.
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<bool>("held");
    // Builds a 4 x 2 picture by default at the given ratio, so rows differ only in ratio or size.
    const auto at = [](qreal ratio, QSize size = QSize(4, 2)) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(qRgb(9, 8, 7));
        image.setDevicePixelRatio(ratio);
        return image;
    };
    QTest::newRow("1x") << at(1) << true;
    // 1/16 and 16 are the inclusive bounds of the accepted ratios.
    QTest::newRow("1/16") << at(1.0 / 16) << true;
    QTest::newRow("16") << at(16) << true;
    QTest::newRow("1.25") << at(1.25) << true;
    QTest::newRow("0.01") << at(0.01) << false;
    QTest::newRow("20") << at(20) << false;
    QTest::newRow("100") << at(100) << false;
    // Zero, negative, NaN and infinite ratios all lie outside 1/16 to 16, so each is refused.
    QTest::newRow("0") << at(0) << false;
    QTest::newRow("-1") << at(-1) << false;
    QTest::newRow("1e-9") << at(1e-9) << false;
    QTest::newRow("NaN") << at(qQNaN()) << false;
    QTest::newRow("infinity") << at(qInf()) << false;
    // 32,767 is the widest side held; one pixel more is refused.
    QTest::newRow("32,767 pixels wide") << at(1, QSize(32767, 1)) << true;
    QTest::newRow("32,768 pixels wide") << at(1, QSize(32768, 1)) << false;
    // A two-colour picture: its pixels are few bytes, but read back at 32 bits a pixel they would
    // take 4 x 6,000 x 6,000 bytes, beyond 128 MiB.
    QImage mono(6000, 6000, QImage::Format_Mono);
    mono.fill(1);
    QTest::newRow("6,000 x 6,000") << mono << false;
}

void TestPropertyBag::picturesBeyondWhatASetHolds()
{
    QFETCH(QImage, picture);
    QFETCH(bool, held);
    // canHold and write agree: write returns false and stores nothing for a picture that canHold
    // refuses.
    QCOMPARE(PropertyBag::canHold(picture), held);
    PropertyBag bag;
    // FX goes in first so the bag is never empty and the key order can still be compared after the
    // round trip.
    bag.write(QStringLiteral("FX"), 3);
    QCOMPARE(bag.write(QStringLiteral("PICN"), picture), held);
    QCOMPARE(bag.contains(QStringLiteral("PICN")), held);
    QStringList dropped;
    // Whatever write accepted must read back without drops, whether or not the picture was held.
    const PropertyBag back = PropertyBag::fromText(bag.toText(), &dropped);
    QVERIFY(dropped.isEmpty()); // what is written reads back
    QCOMPARE(back.keys(), bag.keys());
    if (held) {
        const QImage read = back.read(QStringLiteral("PICN"), QImage()).value<QImage>();
        QCOMPARE(read.size(), picture.size());
        QCOMPARE(read.devicePixelRatio(), picture.devicePixelRatio());
        return;
    }
    // Met in a text all the same (written by another program), it is dropped with its line, and
    // the lines around it are read.
    QImage pixels = picture;
    // The ratio is reset to 1 so the PNG holds only pixels; the ratio goes into the "@" suffix
    // built below.
    pixels.setDevicePixelRatio(1.0);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(pixels.save(&buffer, "PNG"));
    const qreal ratio = picture.devicePixelRatio();
    const QString text =
        QStringLiteral("FX = i 3\nPICN = p %1%2\nTX = s \"x\"\n")
            .arg(QString::fromLatin1(png.toBase64()),
                 ratio == 1.0 ? QString() : QStringLiteral(" @") + QString::number(ratio, 'g', 17));
    const PropertyBag read = PropertyBag::fromText(text, &dropped);
    QCOMPARE(read.keys(), (QStringList{QStringLiteral("FX"), QStringLiteral("TX")}));
    QCOMPARE(dropped, QStringList{QStringLiteral("line 2 (PICN) cannot be read")});
}

// The host form puts the two extents passed to toHostForm first as _extentx and _extenty, writes
// the keys in lower case, and leaves out the null picture.
void TestPropertyBag::hostFormLeadsWithExtentsAndLowersKeys()
{
    PropertyBag bag;
    bag.write(QStringLiteral("BTYPE"), 8);
    bag.write(QStringLiteral("PICN"), QImage());
    bag.write(QStringLiteral("TX"), QStringLiteral("ثبت"));
    const PropertyBag host = bag.toHostForm(2540, 873);
    QCOMPARE(host.keys(), (QStringList{QStringLiteral("_extentx"), QStringLiteral("_extenty"),
                                       QStringLiteral("btype"), QStringLiteral("tx")}));
    // Reading the host bag still ignores case, so an upper-case key finds a lower-case entry.
    QCOMPARE(host.read(QStringLiteral("_EXTENTX"), 0).toInt(), 2540);
    QCOMPARE(host.read(QStringLiteral("TX"), QString()).toString(), QStringLiteral("ثبت"));
}

QTEST_MAIN(TestPropertyBag)
#include "tst_PropertyBag.moc"

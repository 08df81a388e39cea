/*
 * Checks two helpers without any widgets. DeriveAccessKey picks the access key out of a caption's
 * ampersand markup. LayoutCaption places a caption and a picture inside a button from its size,
 * the picture's side and a measuring callback. Every layout case measures with FixedMeasure, so
 * the expected rectangles are exact. The last case feeds each result back in as the previous
 * geometry to show what a position matching no case does.
 */
#include "AccessKey.h"
#include "CaptionLayout.h"

#include <QTest>

using namespace Tulbutton;

Q_DECLARE_METATYPE(Tulbutton::EdgeRect)

namespace {

// The caption measures 30 x 10 pixels whatever the width.
EdgeRect FixedMeasure(const EdgeRect &work)
{
    // Anchors the measured box at the work rectangle's top-left corner, so the result shows where
    // LayoutCaption asked to measure as well as the size.
    return {work.left, work.top, work.left + 30, work.top + 10};
}

QString Describe(const EdgeRect &r)
{
    // Rectangles are compared as text so that a failing QCOMPARE prints all four edges.
    return QStringLiteral("(%1,%2,%3,%4)").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom);
}

} // namespace

class TestOstrelLayout : public QObject
{
    Q_OBJECT

private slots:
    void accessKey_data();
    void accessKey();
    void captionAndPicturePlace_data();
    void captionAndPicturePlace();
    void unknownPositionKeepsThePreviousLayout();
};

void TestOstrelLayout::accessKey_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("expected"); // empty: no access key
    QTest::newRow("single ampersand, lower-cased") << QStringLiteral("&Save") << QStringLiteral("s");
    QTest::newRow("inside the word") << QStringLiteral("Sa&ve") << QStringLiteral("v");
    // The leading "&&" collapses to a literal ampersand, and the following "&v" marks v.
    QTest::newRow("after a doubled ampersand the next one counts")
        << QStringLiteral("&&Sa&ve") << QStringLiteral("v");
    // The first two ampersands collapse to a literal one, and the third marks S, which is lowered
    // to s.
    QTest::newRow("three ampersands before a letter") << QStringLiteral("&&&Save") << QStringLiteral("s");
    QTest::newRow("doubled ampersand only") << QStringLiteral("&&Save") << QString();
    QTest::newRow("doubled, then doubled again") << QStringLiteral("&&a&&b") << QString();
    // After the doubled pair, the final ampersand has no character to mark.
    QTest::newRow("doubled, then one as the last character") << QStringLiteral("&&x&") << QString();
    QTest::newRow("ampersand as the last character") << QStringLiteral("Save&") << QString();
    QTest::newRow("one character") << QStringLiteral("&") << QString();
    QTest::newRow("no ampersand") << QStringLiteral("Save") << QString();
    QTest::newRow("Persian letter") << QStringLiteral("&ذخیره") << QStringLiteral("ذ");
}

void TestOstrelLayout::accessKey()
{
    QFETCH(QString, caption);
    QFETCH(QString, expected);
    const std::optional<QChar> key = DeriveAccessKey(caption);
    // An absent key becomes an empty string, so it matches the rows whose expected column is
    // empty.
    QCOMPARE(key ? QString(*key) : QString(), expected);
}

void TestOstrelLayout::captionAndPicturePlace_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("captionRect");
    QTest::addColumn<QPoint>("picture");
    // A 100 x 30 button with a 16 x 16 picture and a 30 x 10 caption.
    QTest::newRow("left: picture 4 px left of the caption, centred vertically")
        << int(cbLeft) << QStringLiteral("Save") << QStringLiteral("(43,10,73,20)") << QPoint(23, 7);
    // The picture sits 4 px right of the caption, 55 + 4 = 59, and vertically at (30 - 16) / 2 =
    // 7. In the left row it sits at 43 - 4 - 16 = 23.
    QTest::newRow("right") << int(cbRight) << QStringLiteral("Save") << QStringLiteral("(25,10,55,20)")
                           << QPoint(59, 7);
    // The picture top is 0 and the caption starts 16 + 2 = 18 below it; horizontally the picture
    // sits at (100 - 16) / 2 = 42. In the bottom row the caption ends at 11, so the picture starts
    // at 11 + 2 = 13.
    QTest::newRow("top: picture 2 px above, centred horizontally")
        << int(cbTop) << QStringLiteral("Save") << QStringLiteral("(35,18,65,28)") << QPoint(42, 0);
    QTest::newRow("bottom: negative half truncates toward zero")
        << int(cbBottom) << QStringLiteral("Save") << QStringLiteral("(35,1,65,11)") << QPoint(42, 13);
    // The caption is centred at (100 - 30) / 2 = 35 and (30 - 10) / 2 = 10.
    QTest::newRow("background: picture centred")
        << int(cbBackground) << QStringLiteral("Save") << QStringLiteral("(35,10,65,20)") << QPoint(42, 7);
    // With no visible text the caption rectangle is still the one the left row gets, but the
    // picture moves to the centre (42, 7).
    QTest::newRow("empty caption: picture centred")
        << int(cbLeft) << QString() << QStringLiteral("(43,10,73,20)") << QPoint(42, 7);
    QTest::newRow("caption of spaces: picture centred")
        << int(cbRight) << QStringLiteral("   ") << QStringLiteral("(25,10,55,20)") << QPoint(42, 7);
}

void TestOstrelLayout::captionAndPicturePlace()
{
    QFETCH(int, position);
    QFETCH(QString, caption);
    QFETCH(QString, captionRect);
    QFETCH(QPoint, picture);
    CaptionLayoutInputs in{100, 30, position, 16, 16, true, caption};
    const CaptionGeometry g = LayoutCaption(in, FixedMeasure, CaptionGeometry());
    QCOMPARE(Describe(g.captionRect), captionRect);
    // In every row the pressed rectangle is the caption rectangle one pixel right and down.
    QCOMPARE(Describe(g.captionRectPressed), Describe(g.captionRect.moved(1, 1)));
    QCOMPARE(g.captionWidth, 30);
    QCOMPARE(g.captionHeight, 10);
    QCOMPARE(QPoint(g.pictureLeft, g.pictureTop), picture);
}

void TestOstrelLayout::unknownPositionKeepsThePreviousLayout()
{
    CaptionGeometry previous;
    previous.captionRect = {5, 6, 35, 16};
    previous.captionRectPressed = previous.captionRect.moved(1, 1);
    previous.pictureLeft = 3;
    previous.pictureTop = 4;
    // Position 7 matches none of the positions above, so LayoutCaption has to fall back on the
    // previous geometry.
    CaptionLayoutInputs in{100, 30, 7, 16, 16, true, QStringLiteral("Save")};
    const CaptionGeometry once = LayoutCaption(in, FixedMeasure, previous);
    QCOMPARE(Describe(once.captionRect), QStringLiteral("(5,6,35,16)")); // measured in place, not moved
    QCOMPARE(QPoint(once.pictureLeft, once.pictureTop), QPoint(3, 4));
    // Laying out again (every resize does) leaves the caption where it is.
    const CaptionGeometry twice = LayoutCaption(in, FixedMeasure, once);
    QCOMPARE(Describe(twice.captionRect), Describe(once.captionRect));
}

QTEST_GUILESS_MAIN(TestOstrelLayout)
#include "tst_OstrelLayout.moc"

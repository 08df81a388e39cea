/*
 * Checks the font substitution the program installs: after InstallFontSubstitutions runs, font
 * names used by its screens that are not installed here must resolve to families that can draw
 * Persian. Glyph outlines are compared to tell whether a family draws Latin digits as Persian
 * digits. It also checks that a widget switched to the stored-digits family keeps following its
 * parent's size and weight, and that the font licence sits both in the resources and in the
 * shipped program folder.
 */
#include "ui/Fonts.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPainterPath>
#include <QRawFont>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The outlines a font draws for each character of a text.
QList<QPainterPath> Outlines(const QString &text, const QFont &font)
{
    // QRawFont::fromFont takes the face the font actually resolves to, so the outlines show what
    // substitution chose.
    const QRawFont raw = QRawFont::fromFont(font);
    QList<QPainterPath> outlines;
    // One glyph per character in order, so equal lists mean the same shapes drawn for each
    // character.
    for (const quint32 glyph : raw.glyphIndexesForString(text))
        outlines += raw.pathForGlyph(glyph);
    return outlines;
}

} // namespace

class tst_Fonts : public QObject
{
    Q_OBJECT

private slots:
    // Installed once, before any font in the slots below is resolved.
    void initTestCase() { InstallFontSubstitutions(); }

    void namedFontsResolveToFamiliesThatDrawPersian_data()
    {
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("expected");
        QTest::newRow("lists and labels") << u"IRANSansWeb(FaNum)"_s << PersianDigitsFamily();
        QTest::newRow("ribbon") << u"b nazanin bold"_s << PersianDigitsFamily();
        QTest::newRow("ribbon, plain") << u"b nazanin"_s << PersianDigitsFamily();
        QTest::newRow("converter") << u"Tahoma"_s << PersianTextFamily();
        QTest::newRow("old dialogs") << u"MS Sans Serif"_s << PersianTextFamily();
    }
    void namedFontsResolveToFamiliesThatDrawPersian()
    {
        QFETCH(QString, named);
        QFETCH(QString, expected);
        // If the named font really is installed, the result says nothing about substitution, so
        // the row is skipped.
        if (QFontDatabase::families().contains(named, Qt::CaseInsensitive))
            QSKIP("the named font itself is installed on this machine");
        // QFontInfo reports the family actually used, not the name that was asked for.
        const QString family = QFontInfo(QFont(named, 9)).family();
        QCOMPARE(family, expected);
        // The Arabic writing system is the one that covers the Persian letters.
        QVERIFY(QFontDatabase::writingSystems(family).contains(QFontDatabase::Arabic));
    }

    // A face whose name says bold is drawn bold, whichever face stands in for it.
    void boldIsDrawnBoldWhereAsked_data()
    {
        QTest::addColumn<QString>("named");
        QTest::addColumn<bool>("bold");
        QTest::newRow("ribbon") << u"b nazanin bold"_s << true;
        QTest::newRow("ribbon, plain") << u"b nazanin"_s << false;
        QTest::newRow("lists") << u"IRANSansWeb(FaNum)"_s << false;
    }
    void boldIsDrawnBoldWhereAsked()
    {
        QFETCH(QString, named);
        QFETCH(bool, bold);
        const QFont font = NamedFont(named, 9);
        QCOMPARE(QFontInfo(font).bold(), bold);
        QCOMPARE(QFontInfo(font).family(), PersianDigitsFamily());
        // Only the family changes; the size asked for is kept.
        QCOMPARE(font.pointSize(), 9);
    }

    // The list font draws stored Latin digits as Persian digits; the stored text stays "1405".
    void listFontDrawsLatinDigitsAsPersianDigits()
    {
        const QFont listFont(u"IRANSansWeb(FaNum)"_s, 20);
        const QList<QPainterPath> latin = Outlines(u"1405"_s, listFont);
        // Four glyphs, one per digit, and a non-empty first outline, so the comparison below
        // cannot pass on empty lists.
        QCOMPARE(latin.size(), 4);
        QVERIFY(!latin.first().isEmpty());
        QCOMPARE(latin, Outlines(u"۱۴۰۵"_s, listFont));

        // The other family keeps Latin digits, so the comparison above can fail.
        const QFont textFont(u"Tahoma"_s, 20);
        // Tahoma is the control: here the two digit strings must draw differently.
        QVERIFY(Outlines(u"1405"_s, textFont) != Outlines(u"۱۴۰۵"_s, textFont));
    }

    // Values that read left to right keep the digits they hold, in the list font's size and weight.
    void valuesShowTheirOwnDigits()
    {
        QFont listFont(u"IRANSansWeb(FaNum)"_s, 20);
        listFont.setBold(true);
        // Changes only the family; size and boldness carry over from the list font.
        const QFont valueFont = WithStoredDigits(listFont);
        QCOMPARE(QFontInfo(valueFont).family(), StoredDigitsFamily());
        QCOMPARE(valueFont.pointSize(), 20);
        QVERIFY(QFontInfo(valueFont).bold());
        QVERIFY(Outlines(u"1405"_s, valueFont) != Outlines(u"۱۴۰۵"_s, valueFont));
        // Latin letters draw the same in both fonts, so only the digits tell them apart.
        QCOMPARE(Outlines(u"pw"_s, valueFont), Outlines(u"pw"_s, listFont));

        // A box keeps following its window's size and weight.
        QWidget window;
        window.setFont(listFont);
        QWidget box(&window);
        ShowStoredDigits(&box);
        QCOMPARE(QFontInfo(box.font()).family(), StoredDigitsFamily());
        QCOMPARE(box.font().pointSize(), 20);
        QVERIFY(box.font().bold());
        QFont larger = listFont;
        larger.setPointSize(24);
        window.setFont(larger);
        // The box follows its parent's new size while keeping the stored-digits family.
        QCOMPARE(box.font().pointSize(), 24);
        QCOMPARE(QFontInfo(box.font()).family(), StoredDigitsFamily());
    }

    void licenceShipsBesideTheFonts()
    {
        // The environment variable names the shipped program folder; if it is unset the path
        // starts at the filesystem root and the check fails, printing that path.
        const QString shipped = qEnvironmentVariable("KORVEL_SHIPPED_PROGRAM_FOLDER") + u"/fonts/OFL.txt"_s;
        for (const QString &path : QStringList{u":/fonts/OFL.txt"_s, shipped}) {
            QFile licence(path);
            QVERIFY2(licence.open(QIODevice::ReadOnly), qPrintable(path));
            QVERIFY(licence.readAll().contains("SIL Open Font License"));
        }
    }
};

// Uses QTEST_MAIN, which creates a QApplication when QtWidgets is linked; the widget checks above
// need one.
QTEST_MAIN(tst_Fonts)
#include "tst_Fonts.moc"

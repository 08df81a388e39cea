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
    const QRawFont raw = QRawFont::fromFont(font);
    QList<QPainterPath> outlines;
    for (const quint32 glyph : raw.glyphIndexesForString(text))
        outlines += raw.pathForGlyph(glyph);
    return outlines;
}

} // namespace

class tst_Fonts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { InstallFontSubstitutions(); }

    void namedFontsResolveToFamiliesThatDrawPersian_data()
    {
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("expected");
        QTest::newRow("lists and labels") << u"IRANSansWeb(FaNum)"_s << PersianDigitsFamily();
        QTest::newRow("ribbon") << u"b nazanin bold"_s << PersianTextFamily();
        QTest::newRow("ribbon, plain") << u"b nazanin"_s << PersianTextFamily();
        QTest::newRow("converter") << u"Tahoma"_s << PersianTextFamily();
        QTest::newRow("old dialogs") << u"MS Sans Serif"_s << PersianTextFamily();
    }
    void namedFontsResolveToFamiliesThatDrawPersian()
    {
        QFETCH(QString, named);
        QFETCH(QString, expected);
        if (QFontDatabase::families().contains(named, Qt::CaseInsensitive))
            QSKIP("the named font itself is installed on this machine");
        const QString family = QFontInfo(QFont(named, 9)).family();
        QCOMPARE(family, expected);
        QVERIFY(QFontDatabase::writingSystems(family).contains(QFontDatabase::Arabic));
    }

    void boldIsDrawnBoldWhereAsked()
    {
        QFont font(u"b nazanin bold"_s, 9);
        font.setBold(true);
        QVERIFY(QFontInfo(font).bold());
        QCOMPARE(QFontInfo(font).family(), PersianTextFamily());
    }

    // The list font draws stored Latin digits as Persian digits; the stored text stays "1405".
    void listFontDrawsLatinDigitsAsPersianDigits()
    {
        const QFont listFont(u"IRANSansWeb(FaNum)"_s, 20);
        const QList<QPainterPath> latin = Outlines(u"1405"_s, listFont);
        QCOMPARE(latin.size(), 4);
        QVERIFY(!latin.first().isEmpty());
        QCOMPARE(latin, Outlines(u"۱۴۰۵"_s, listFont));

        // The other family keeps Latin digits, so the comparison above can fail.
        const QFont textFont(u"Tahoma"_s, 20);
        QVERIFY(Outlines(u"1405"_s, textFont) != Outlines(u"۱۴۰۵"_s, textFont));
    }

    void licenceShipsBesideTheFonts()
    {
        const QString shipped = qEnvironmentVariable("KORVEL_SHIPPED_PROGRAM_FOLDER") + u"/fonts/OFL.txt"_s;
        for (const QString &path : QStringList{u":/fonts/OFL.txt"_s, shipped}) {
            QFile licence(path);
            QVERIFY2(licence.open(QIODevice::ReadOnly), qPrintable(path));
            QVERIFY(licence.readAll().contains("SIL Open Font License"));
        }
    }
};

QTEST_MAIN(tst_Fonts)
#include "tst_Fonts.moc"

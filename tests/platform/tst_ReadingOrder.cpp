#include "TestEnvironment.h"
#include "ui/Fonts.h"
#include "ui/ReadingOrder.h"

#include <QTextLayout>

using namespace Qt::StringLiterals;

namespace {

// Where each character of `text` stands when drawn on a right-to-left line.
class DrawnLine
{
public:
    explicit DrawnLine(const QString &text) : m_text(text), m_layout(text, QFont(u"Tahoma"_s, 12))
    {
        QTextOption option;
        option.setTextDirection(Qt::RightToLeft);
        m_layout.setTextOption(option);
        m_layout.beginLayout();
        QTextLine line = m_layout.createLine();
        line.setLineWidth(2000);
        m_layout.endLayout();
    }
    // The middle of the character at `index`.
    qreal centreOf(qsizetype index) const
    {
        const QTextLine line = m_layout.lineAt(0);
        return (line.cursorToX(int(index), QTextLine::Leading) +
                line.cursorToX(int(index), QTextLine::Trailing)) /
               2;
    }
    // The caret place before the character at `index`.
    qreal caretAt(qsizetype index) const { return m_layout.lineAt(0).cursorToX(int(index)); }
    qreal centreOf(const QString &part) const { return centreOf(m_text.indexOf(part) + part.size() / 2); }

private:
    QString m_text;
    QTextLayout m_layout;
};

} // namespace

class tst_ReadingOrder : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { InstallFontSubstitutions(); }

    void firstStrongLetterGivesTheDirection_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("direction"); // -1: none
        QTest::newRow("Latin title beginning with digits") << u"10 items"_s << int(Qt::LeftToRight);
        QTest::newRow("Persian title beginning with digits") << u"۱۰ خبر"_s << int(Qt::RightToLeft);
        QTest::newRow("punctuation first") << u"(سايت) abc"_s << int(Qt::RightToLeft);
        QTest::newRow("an isolated value does not count")
            << LeftToRightRun(u"abc"_s) + u" خبر"_s << int(Qt::RightToLeft);
        QTest::newRow("digits only") << u"2024-01"_s << -1;
        QTest::newRow("empty") << QString() << -1;
    }
    void firstStrongLetterGivesTheDirection()
    {
        QFETCH(QString, text);
        QFETCH(int, direction);
        const std::optional<Qt::LayoutDirection> found = FirstStrongDirection(text);
        QCOMPARE(found ? int(*found) : -1, direction);
    }

    void textWrittenForALeftToRightLineIsReadFromTheRight_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("read");
        QTest::newRow("full stop first")
            << u".تعداد کاراکترها بايد بين 6 تا 33 باشد"_s << u"تعداد کاراکترها بايد بين 6 تا 33 باشد."_s;
        QTest::newRow("brackets and colon first")
            << u" :(انتخاب كاراكتر (6 تا 33"_s << u"انتخاب كاراكتر (6 تا 33): "_s;
        const QString path = LeftToRightRun(u"/home/کاربر/Korvel-List.xlsx"_s);
        QTest::newRow("path between the sentence's halves")
            << u" ذخيره شد "_s + path + u" خروجي اکسل ايجاد و در آدرس"_s
            << u"خروجي اکسل ايجاد و در آدرس "_s + path + u" ذخيره شد "_s;
        const QString cause = IsolatedRun(u"پرونده قفل است"_s);
        QTest::newRow("cause before its caption")
            << cause + u"   :خطا در اجراي برنامه"_s << u"خطا در اجراي برنامه:   "_s + cause;
        QTest::newRow("Latin words kept in their order")
            << u"Korvel 3 :نسخه"_s << u"نسخه: "_s + LeftToRightRun(u"Korvel 3"_s);
        QTest::newRow("each line on its own") << u".اول\n.دوم"_s << u"اول.\nدوم."_s;
        QTest::newRow("Latin word inside")
            << u" را وارد کنيد RSS لطفاً عنوان سايت و آدرس "_s
            << u" لطفاً عنوان سايت و آدرس "_s + LeftToRightRun(u"RSS"_s) + u" را وارد کنيد "_s;
        QTest::newRow("a right-to-left sentence stays") << u"سايت ثبت شد"_s << u"سايت ثبت شد"_s;
    }
    void textWrittenForALeftToRightLineIsReadFromTheRight()
    {
        QFETCH(QString, stored);
        QFETCH(QString, read);
        QCOMPARE(RightToLeftReading(stored), read);
    }

    // On a right-to-left line the pieces stand as the sentence reads: from the right.
    void readingIsDrawnFromTheRight()
    {
        const QString path = u"/home/u/Korvel-List.xlsx"_s;
        const DrawnLine shown(
            RightToLeftReading(u" ذخيره شد "_s + LeftToRightRun(path) + u" خروجي اکسل ايجاد و در آدرس"_s));
        QVERIFY(shown.centreOf(u"خروجي"_s) > shown.centreOf(u"Korvel"_s));
        QVERIFY(shown.centreOf(u"Korvel"_s) > shown.centreOf(u"ذخيره"_s));
        // The path itself reads left to right, its "/" at its start.
        QVERIFY(shown.centreOf(u"/home"_s) < shown.centreOf(u"xlsx"_s));
    }

    // A title the user stored, put into a sentence, reads in its own direction and stays whole:
    // a Latin one as a left-to-right run (shown with the digits it holds).
    void storedTextReadsInItsOwnDirection_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("left"); // the part of the title that stands at its left
        QTest::addColumn<QString>("right");
        QTest::addColumn<bool>("leftToRightRun");
        QTest::newRow("Latin beginning with digits") << u"10 items"_s << u"10"_s << u"items"_s << true;
        QTest::newRow("Latin ending with digits") << u"news 24"_s << u"news"_s << u"24"_s << true;
        QTest::newRow("Persian beginning with digits") << u"24 خبر"_s << u"خبر"_s << u"24"_s << false;
    }
    void storedTextReadsInItsOwnDirection()
    {
        QFETCH(QString, title);
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(bool, leftToRightRun);
        const QString run = StoredTextRun(title);
        QCOMPARE(HoldsLeftToRightRun(run), leftToRightRun);
        const DrawnLine shown(u"اطلاعات سايت "_s + run + u" به روز شد"_s);
        QVERIFY(shown.centreOf(left) < shown.centreOf(right));
        // The sentence's words stand on either side of the whole title.
        QVERIFY(shown.centreOf(u"سايت"_s) > shown.centreOf(right));
        QVERIFY(shown.centreOf(u"روز"_s) < shown.centreOf(left));
    }

    // A phone number after a Persian caption keeps its groups in order.
    void valueKeepsItsOrderInsideASentence()
    {
        const QString number = u"021-55512345"_s;
        const QString text = u"تلفن: "_s + LeftToRightRun(number);
        const DrawnLine shown(text);
        const qsizetype start = text.indexOf(number);
        // The places between its characters, from its first to its last, go from left to right.
        for (qsizetype i = start + 2; i < start + number.size(); ++i)
            QVERIFY2(shown.caretAt(i) > shown.caretAt(i - 1), qPrintable(u"at %1"_s.arg(i - start)));
        QVERIFY(shown.centreOf(u"تلفن"_s) > shown.caretAt(start + number.size() - 1));
    }
};

KORVEL_TEST_MAIN(tst_ReadingOrder)
#include "tst_ReadingOrder.moc"

#include "CellOptions.h"
#include "MainWindowDriver.h"
#include "ModalAnswerer.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "TestProgramFolder.h"
#include "core/OnlineState.h"
#include "core/SharedFlags.h"
#include "sites/Main_Page.h"
#include "sites/Site.h"
#include "sites/SiteColumns.h"
#include "sites/SiteListModel.h"
#include "ui/ColonCaption.h"
#include "ui/Fonts.h"
#include "ui/MessageBoxes.h"
#include "ui/PersianTranslations.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSettings>

#include <numeric>

using namespace Qt::StringLiterals;

namespace {

// The ink of a label as drawn, cut to the columns that hold any.
QImage Ink(QLabel *label)
{
    const QImage drawn = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb ground = drawn.pixel(0, 0);
    int left = drawn.width(), right = -1;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixel(x, y) != ground) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return right < left ? QImage() : drawn.copy(left, 0, right - left + 1, drawn.height());
}

// A label drawn like `label`, with another text.
QImage InkOfTextLike(QLabel *label, const QString &text)
{
    QLabel twin(text);
    twin.setFont(label->font());
    twin.setAlignment(label->alignment());
    twin.resize(label->size());
    return Ink(&twin);
}

// How much ink each column of a drawing holds.
QList<int> InkProfile(const QImage &drawing)
{
    QList<int> profile(drawing.width(), 0);
    for (int y = 0; y < drawing.height(); ++y)
        for (int x = 0; x < drawing.width(); ++x)
            profile[x] += qGray(drawing.pixel(x, y)) < 128;
    return profile;
}

// Whether `part`'s drawing is the right end of `whole`'s drawing, which holds more to its left
// (compared column by column, so a pixel's shift or smoothing does not matter).
bool EndsWith(const QImage &whole, const QImage &part)
{
    if (part.isNull() || whole.width() < part.width() + 2)
        return false;
    const QList<int> wholeInk = InkProfile(whole), partInk = InkProfile(part);
    const int total = std::accumulate(partInk.cbegin(), partInk.cend(), 0);
    for (int shift = 0; shift <= 1; ++shift) {
        const qsizetype left = wholeInk.size() - partInk.size() - shift;
        int difference = 0;
        for (qsizetype x = 0; x < partInk.size(); ++x)
            difference += qAbs(wholeInk.at(left + x) - partInk.at(x));
        if (difference * 10 <= total)
            return true;
    }
    return false;
}

struct Fixture
{
    TestProgramFolder folder;
    TestDatabase rows;
    std::unique_ptr<Main_Page> window;

    Fixture()
    {
        QSettings(QSettings::NativeFormat, QSettings::UserScope, u"Korvel"_s, u"kvsf"_s).clear();
        ForceOnlineState(false);
    }
    Main_Page &open()
    {
        window = std::make_unique<Main_Page>();
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        return *window;
    }
};

} // namespace

// With the program's own fonts, as a Persian user sees the windows.
class tst_PersianLook : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        InstallFontSubstitutions();
        InstallPersianTranslations();
    }

    void listColumns_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("horizontal");
        QTest::addColumn<QString>("sample");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        const int right = Qt::AlignRight | Qt::AlignAbsolute;
        const auto ltr = Qt::LeftToRight;
        const auto rtl = Qt::RightToLeft;
        QTest::newRow("ID") << 0 << u"شماره"_s << 40 << int(Qt::AlignHCenter) << u"7"_s << ltr;
        QTest::newRow("title") << 1 << u"عنوان"_s << 67 << right << u"سایت خبری"_s << rtl;
        QTest::newRow("address") << 2 << u"آدرس"_s << 67 << right << u"https://news.example"_s << ltr;
        QTest::newRow("category") << 3 << u"دسته بندي"_s << 67 << right << u"اخبار"_s << rtl;
        QTest::newRow("e-mail") << 4 << u"ايميل"_s << 67 << right << u"desk@news.example"_s << ltr;
        QTest::newRow("manager") << 5 << u"مدير"_s << 67 << right << u"مدیر"_s << rtl;
        QTest::newRow("phone") << 6 << u"تلفن"_s << 67 << right << u"+98 21 555"_s << ltr;
        QTest::newRow("user name") << 7 << u"نام کاربري"_s << 67 << right << u"reader"_s << ltr;
        QTest::newRow("password") << 8 << u"رمز عبور"_s << 67 << right << u"p@ss"_s << ltr;
        QTest::newRow("telegram") << 9 << u"تلگرام"_s << 67 << right << u"newsdesk"_s << ltr;
        QTest::newRow("feed") << 14 << u"آر اس اس"_s << 67 << right << u"https://news.example/rss"_s << ltr;
        QTest::newRow("notes") << 15 << u"توضيحات"_s << 67 << right << u"یادداشت"_s << rtl;
    }
    void listColumns()
    {
        QFETCH(int, column);
        QFETCH(QString, caption);
        QFETCH(int, width);
        QFETCH(int, horizontal);
        QFETCH(QString, sample);
        QFETCH(Qt::LayoutDirection, direction);

        Fixture f;
        // Every column shown, so each has its width.
        QSettings options(QSettings::NativeFormat, QSettings::UserScope, u"Korvel"_s, u"kvsf"_s);
        for (int shown = 0; shown < SiteColumnCount; ++shown)
            options.setValue(u"SettingForm/"_s + SiteColumnField(shown), u"1"_s);
        options.sync();
        QHash<QString, QString> fields{{u"Onvan"_s, u"title"_s}};
        if (column != SiteColumnIndex::ID)
            fields[SiteColumnField(column)] = sample;
        QVERIFY2(f.rows.add(fields) > 0, qPrintable(f.rows.error()));
        Main_Page &window = f.open();
        QVERIFY(qobject_cast<DirectionalItemDelegate *>(window.VSG->itemDelegate()));
        QCOMPARE(window.siteListModel()->headerData(column, Qt::Horizontal).toString(), caption);
        QCOMPARE(window.VSG->columnWidth(column), width);

        const QModelIndex cell = window.siteListModel()->index(0, column);
        QCOMPARE(cell.data().toString(), column == SiteColumnIndex::ID ? u"1"_s : sample);
        const QStyleOptionViewItem option = CellOptions().of(cell);
        QCOMPARE(int(option.displayAlignment & (Qt::AlignHorizontal_Mask | Qt::AlignAbsolute)), horizontal);
        QCOMPARE(option.direction, direction);
        QCOMPARE(option.textElideMode, Qt::ElideRight);
    }

    // Read from the right: the word, then its colon.
    void captionsShowTheColonAfterTheWord()
    {
        Fixture f;
        f.rows.addTitled(u"one"_s);
        f.rows.addTitled(u"two"_s);
        Main_Page &window = f.open();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        auto *search = window.findChild<QLabel *>(u"Label_Search"_s);
        QVERIFY(search);
        QCOMPARE(search->text(), u":جستجوي هوشمند"_s);
        const QImage withColon = Ink(search);
        const QImage word = InkOfTextLike(search, u"جستجوي هوشمند"_s);
        QVERIFY(withColon.width() > word.width() + 1);
        QVERIFY2(EndsWith(withColon, word), "the word does not stand at the right with its colon left of it");

        // The count: the caption, its colon, then the number, read from the right.
        QLabel *count = window.findChild<QLabel *>(u"Label2"_s);
        QCOMPARE(count->text(), u"2  :تعداد کل"_s);
        QVERIFY(EndsWith(Ink(count), InkOfTextLike(count, u"تعداد کل"_s)));

        // The colon helper keeps the stored text and the side the caption is aligned to.
        QLabel caption(u":عنوان"_s);
        ShowColonAfterWord(&caption);
        QCOMPARE(caption.text(), u":عنوان"_s);
        QVERIFY(caption.alignment() & Qt::AlignRight);
        QVERIFY(caption.alignment() & Qt::AlignAbsolute);
    }

    // A disabled quick-box button reads as disabled: a pale face instead of the enabled ones'
    // blue, and a greyed caption that stands out from it.
    void disabledQuickBoxButtonsStayLegible()
    {
        Fixture f;
        f.rows.add({{u"Onvan"_s, u"سایت"_s}, {u"Email"_s, u"desk@news.example"_s}});
        Main_Page &window = f.open();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(window.VSG->viewport(), Qt::LeftButton, {}, rowCentre(window, 0));
        QWidget *enabled = window.findChild<QWidget *>(u"Btn_Email"_s);
        QWidget *disabled = window.findChild<QWidget *>(u"Btn_Telegram"_s);
        QVERIFY(enabled->isEnabled());
        QVERIFY(!disabled->isEnabled());

        const auto faceAndDarkest = [](QWidget *button) {
            const QImage drawn = button->grab().toImage();
            QHash<QRgb, int> counts;
            int darkest = 255;
            for (int y = 2; y < drawn.height() - 2; ++y)
                for (int x = 2; x < drawn.width() - 2; ++x) {
                    ++counts[drawn.pixel(x, y) & 0xffffff];
                    darkest = std::min(darkest, qGray(drawn.pixel(x, y)));
                }
            const QRgb face = std::max_element(counts.cbegin(), counts.cend()).key();
            return std::pair{face, darkest};
        };
        const auto [enabledFace, enabledDarkest] = faceAndDarkest(enabled);
        const auto [disabledFace, disabledDarkest] = faceAndDarkest(disabled);
        Q_UNUSED(enabledDarkest);
        QVERIFY(disabledFace != enabledFace);
        // A light face with its greyed caption, not a dark caption on the dark blue.
        QVERIFY2(qGray(disabledFace) >= 170 && qGray(disabledFace) - disabledDarkest >= 25,
                 qPrintable(u"face %1, caption %2"_s.arg(qGray(disabledFace)).arg(disabledDarkest)));
    }

    void mainWindowIsCentredOnTheScreen()
    {
        Fixture f;
        Main_Page &window = f.open();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QPoint offset = window.frameGeometry().center() - window.screen()->availableGeometry().center();
        QVERIFY2(qAbs(offset.x()) <= 2 && qAbs(offset.y()) <= 2,
                 qPrintable(u"off by %1, %2"_s.arg(offset.x()).arg(offset.y())));
    }

    void standardButtonsSpeakPersian()
    {
        QStringList captions;
        ModalAnswerer answerer;
        answerer.handle([&](QWidget *box) {
            for (QAbstractButton *button : box->findChildren<QAbstractButton *>())
                captions << button->text();
            qobject_cast<QMessageBox *>(box)->done(QMessageBox::No);
        });
        QVERIFY(!Msg::ask(nullptr, u"حذف شود؟"_s, QMessageBox::Question));
        captions.sort();
        QCOMPARE(captions, (QStringList{u"بله"_s, u"خیر"_s}));

        // Qt's own dialogs take their texts from Qt's Persian translation.
        QFileDialog browser;
        browser.setOption(QFileDialog::DontUseNativeDialog);
        QDialogButtonBox *buttons = browser.findChild<QDialogButtonBox *>();
        QVERIFY(buttons);
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text().remove(u'&'), u"انصراف"_s);
    }

    void userNameAndPasswordSitAtTheRightEdge()
    {
        TestProgramFolder folder;
        EditFlag = 0;
        Site editor;
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        for (const QString &name : {u"Text7"_s, u"Text8"_s}) {
            auto *box = editor.findChild<QLineEdit *>(name);
            box->setText(u"reader"_s);
            box->setCursorPosition(0);
            const QRect start = box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            box->end(false);
            // Latin text ends at the right edge, so its end is the rightmost caret place.
            QVERIFY2(box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x() > box->width() / 2,
                     qPrintable(box->objectName()));
            QVERIFY(start.center().x() < box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x());
        }
    }
};

KORVEL_TEST_MAIN(tst_PersianLook)
#include "tst_PersianLook.moc"

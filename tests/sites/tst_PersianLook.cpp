// korvel-test: web-engine
#include "CellOptions.h"
#include "FileDialogs.h"
#include "MainWindowDriver.h"
#include "ModalAnswerer.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "TestProgramFolder.h"
#include "about/About.h"
#include "about/Designer.h"
#include "backup/Bank.h"
#include "contacts/Contact.h"
#include "contacts/Phone.h"
#include "core/OnlineState.h"
#include "core/Settings.h"
#include "core/SharedFlags.h"
#include "news/News.h"
#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonStatusBar.h"
#include "signin/Create.h"
#include "signin/Login.h"
#include "signin/Pass.h"
#include "signin/Restore.h"
#include "sites/Main_Page.h"
#include "sites/Site.h"
#include "sites/SiteColumns.h"
#include "sites/SiteListModel.h"
#include "ui/ColonCaption.h"
#include "ui/Fonts.h"
#include "ui/MessageBoxes.h"
#include "ui/PersianTranslations.h"
#include "ui/WholeCaptionHeader.h"
#include "update/Download.h"
#include "update/Update.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

// A drawing cut to the columns that hold ink (anything but the colour of its top left corner).
QImage InkOf(const QImage &drawing)
{
    // Converting to RGB32 gives every pixel one comparable 32-bit value whatever format the grab
    // had. The corner pixel is taken as the ground, so the cut assumes that corner holds no ink.
    const QImage drawn = drawing.convertToFormat(QImage::Format_RGB32);
    const QRgb ground = drawn.pixel(0, 0);
    // The left bound starts past the last column and the right bound before the first. If no pixel
    // differs from the ground, right stays below left and a null image is returned. Example: a
    // 10-wide drawing with ink only in columns 3 and 6 ends with left 3 and right 6, giving a copy
    // 4 columns wide.
    int left = drawn.width(), right = -1;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixel(x, y) != ground) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    // Only columns are trimmed and the full height is kept, so where the ink sits vertically plays
    // no part in the later column comparisons.
    return right < left ? QImage() : drawn.copy(left, 0, right - left + 1, drawn.height());
}

// The ink of a label as drawn.
QImage Ink(QLabel *label)
{
    // grab() renders the label as it would appear on screen, background included. That
    // background's top left pixel is what InkOf treats as ground.
    return InkOf(label->grab().toImage());
}

// A label drawn like `label`, with another text.
QImage InkOfTextLike(QLabel *label, const QString &text)
{
    // Only font, alignment and size are taken from the label. The twin is never shown, since
    // grab() renders it at the size it was given.
    QLabel twin(text);
    twin.setFont(label->font());
    twin.setAlignment(label->alignment());
    twin.resize(label->size());
    return Ink(&twin);
}

// How much ink each column of a drawing holds.
QList<int> InkProfile(const QImage &drawing)
{
    // A pixel counts as ink here when its grey level is below 128, so profiles expect dark text on
    // a light ground. InkOf instead counts any colour that differs from the corner. Example: a
    // column with 5 dark pixels gets the value 5.
    QList<int> profile(drawing.width(), 0);
    for (int y = 0; y < drawing.height(); ++y)
        for (int x = 0; x < drawing.width(); ++x)
            profile[x] += qGray(drawing.pixel(x, y)) < 128;
    return profile;
}

// Whether `part`'s ink stands in `whole`'s drawing with its left edge at column `left`
// (compared column by column, so a pixel's shift or smoothing does not matter).
bool InkMatchesAt(const QList<int> &wholeInk, const QList<int> &partInk, qsizetype left)
{
    // The match allows the column differences to add up to a tenth of the part's total ink. For
    // example, a part holding 200 dark pixels matches if its columns differ by at most 20 in all.
    // A part with no dark pixels has total 0, so only an exact zero difference passes. Callers
    // keep left plus the part's width within the whole.
    const int total = std::accumulate(partInk.cbegin(), partInk.cend(), 0);
    int difference = 0;
    for (qsizetype x = 0; x < partInk.size(); ++x)
        difference += qAbs(wholeInk.at(left + x) - partInk.at(x));
    return difference * 10 <= total;
}

// Whether `part`'s drawing is the right end of `whole`'s drawing, which holds more to its left.
bool EndsWith(const QImage &whole, const QImage &part)
{
    // The whole must be at least two columns wider than the part, which leaves room for something,
    // such as the colon, to its left. A part with no ink is a null image and never matches.
    if (part.isNull() || whole.width() < part.width() + 2)
        return false;
    const QList<int> wholeInk = InkProfile(whole), partInk = InkProfile(part);
    // The part is tried flush with the right edge and then one column in from it, allowing one
    // pixel of difference in where the two drawings' ink ends. Example: with a whole 50 columns
    // wide and a part 30 wide, left edges 20 and then 19 are tried.
    for (int shift = 0; shift <= 1; ++shift)
        if (InkMatchesAt(wholeInk, partInk, wholeInk.size() - partInk.size() - shift))
            return true;
    return false;
}

// Whether `part`'s drawing stands somewhere inside `whole`'s.
bool HoldsInk(const QImage &whole, const QImage &part)
{
    // Unlike EndsWith, equal widths are allowed here, because nothing else has to stand beside the
    // part.
    if (part.isNull() || whole.width() < part.width())
        return false;
    const QList<int> wholeInk = InkProfile(whole), partInk = InkProfile(part);
    // Every start column is tried, from 0 up to the whole's width minus the part's width, and the
    // first match wins.
    for (qsizetype left = 0; left + partInk.size() <= wholeInk.size(); ++left)
        if (InkMatchesAt(wholeInk, partInk, left))
            return true;
    return false;
}

// `text` drawn alone in `font`, cut to its ink.
QImage InkOfText(const QString &text, const QFont &font, QSize size)
{
    // The text is drawn black on white and centred at the size of the drawing it will be compared
    // with. Cutting the result to its ink makes its position in the image irrelevant to HoldsInk.
    QImage drawn(size, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(drawn.rect(), Qt::AlignCenter, text);
    painter.end();
    return InkOf(drawn);
}

// Wraps each window's owner-taking constructor in one factory signature, so the windows can share
// a single lookup table.
template <class Window> std::unique_ptr<QWidget> MakeOver(QWidget *owner)
{
    return std::make_unique<Window>(owner);
}

// One of the program's windows, opened over `owner` as its command opens it.
std::unique_ptr<QWidget> OpenWindow(const QString &name, QWidget *owner)
{
    // The table is built on each call. Names not found in it fall through to the special cases
    // below, and anything else gets the main page.
    const QHash<QString, std::function<std::unique_ptr<QWidget>(QWidget *)>> dialogs = {
        {u"Phone"_s, MakeOver<Phone>},       {u"Contact"_s, MakeOver<Contact>},
        {u"Site"_s, MakeOver<Site>},         {u"About"_s, MakeOver<About>},
        {u"Designer"_s, MakeOver<Designer>}, {u"Update"_s, MakeOver<Update>},
        {u"Download"_s, MakeOver<Download>}, {u"Create"_s, MakeOver<Create>},
        {u"Settings"_s, MakeOver<Settings>}, {u"Pass"_s, MakeOver<Pass>},
        {u"Restore"_s, MakeOver<Restore>},   {u"Login"_s, MakeOver<Login>},
    };
    if (dialogs.contains(name))
        return dialogs.value(name)(owner);
    // Both bank rows land here. Only the exact name "Bank backup" opens the backup page, and any
    // other name starting with Bank opens the restore page.
    if (name.startsWith(u"Bank"_s)) {
        auto bank = std::make_unique<Bank>(owner);
        bank->openOn(name == u"Bank backup" ? Bank::BackupPage : Bank::RestorePage);
        return bank;
    }
    // The panel is made with a callback that returns a fixed string. Its add command is then
    // invoked by name through the meta-object system, which requires cmd_Add_Click to be a slot or
    // invokable, so the panel is shown as that command leaves it.
    if (name == u"News panel") {
        auto news = std::make_unique<News>(owner, [] { return u"False"_s; });
        QMetaObject::invokeMethod(news.get(), "cmd_Add_Click");
        return news;
    }
    // Every other name, "Main window" included, gets the main page, created without an owner.
    // Turning off WA_DeleteOnClose keeps a close from deleting the object while the unique_ptr
    // still owns it.
    auto main = std::make_unique<Main_Page>();
    main->setAttribute(Qt::WA_DeleteOnClose, false);
    return main;
}

// A window of the program shown over an owner in the middle of the screen, with a program
// folder of its own.
struct WindowOverOwner
{
    // The folder is declared first, so it exists before the owner and the window are made and
    // outlives both. The window is declared last, so it is destroyed before the owner. Were the
    // owner destroyed first, Qt would delete any child it holds while the unique_ptr still pointed
    // at it.
    TestProgramFolder folder;
    QWidget owner;
    std::unique_ptr<QWidget> window;

    explicit WindowOverOwner(const QString &name)
    {
        // Inside the test screen, so that no window placed over it is pushed back onto it.
        owner.setGeometry(60, 40, 660, 620);
        // The owner is shown before the window is made, so a window that places itself against its
        // owner sees the owner's final geometry.
        owner.show();
        window = OpenWindow(name, &owner);
        if (window)
            window->show();
    }
    // Yields false when no window was made, or when the window is not exposed within PatienceMs.
    bool shown() { return window && QTest::qWaitForWindowExposed(window.get(), PatienceMs); }
    // Finds the window's descendant with that object name. The result is null when the name is
    // missing or the widget is of another type. The window must exist.
    template <class T = QWidget> T *child(const QString &name) const { return window->findChild<T *>(name); }
};

// Gives each test the main window over a fresh program folder and test database, with the stored
// user options cleared and the program held offline.
struct Fixture
{
    TestProgramFolder folder;
    TestDatabase rows;
    std::unique_ptr<Main_Page> window;

    Fixture()
    {
        // Clears every user-scope native setting under the program's organisation and application
        // names, so columns and options start at their defaults. The temporary QSettings is
        // destroyed at the end of the statement.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, u"Korvel"_s, u"kvsf"_s).clear();
        ForceOnlineState(false);
    }
    Main_Page &open()
    {
        // Any earlier window is replaced. Because the window is made here rather than in the
        // constructor, settings a test writes between constructing the fixture and calling open()
        // are in place before the window exists.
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
    // Runs once before all tests, so every window built by the tests is made with the program's
    // font and the Persian texts already installed.
    void initTestCase()
    {
        InstallProgramFont();
        InstallPersianTranslations();
    }
    // Every editor opens to add, unless a test asks for a record.
    void init() { EditFlag = false; }

    // Each row holds the column index, its expected header caption, its expected width in pixels,
    // the expected horizontal alignment of its cells, a value to store, and the layout direction
    // the cell showing that value should have.
    void listColumns_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("horizontal");
        QTest::addColumn<QString>("sample");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        // With AlignAbsolute, AlignRight means the right side in both layout directions instead of
        // flipping under right-to-left. The test compares both bits.
        const int right = Qt::AlignRight | Qt::AlignAbsolute;
        const auto ltr = Qt::LeftToRight;
        const auto rtl = Qt::RightToLeft;
        // The ID row's sample is never stored. The cell shows the database's own ID, which is 1
        // for the single row added.
        QTest::newRow("ID") << 0 << u"شماره"_s << 40 << int(Qt::AlignHCenter) << u"7"_s << rtl;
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
        // Titles, names and notes read as their own first letter does.
        QTest::newRow("Latin title beginning with digits")
            << 1 << u"عنوان"_s << 67 << right << u"10 items"_s << ltr;
        QTest::newRow("Latin manager") << 5 << u"مدير"_s << 67 << right << u"J. Smith 2nd"_s << ltr;
        QTest::newRow("notes beginning with digits")
            << 15 << u"توضيحات"_s << 67 << right << u"2 یادداشت"_s << rtl;
        QTest::newRow("password with digits") << 8 << u"رمز عبور"_s << 67 << right << u"pw-one-111"_s << ltr;
    }
    void listColumns()
    {
        QFETCH(int, column);
        QFETCH(QString, caption);
        QFETCH(int, width);
        QFETCH(int, horizontal);
        QFETCH(QString, sample);
        QFETCH(Qt::LayoutDirection, direction);

        // The fixture is made before the options are written, because its constructor clears them.
        Fixture f;
        // Every column shown, so each has its width.
        QSettings options(QSettings::NativeFormat, QSettings::UserScope, u"Korvel"_s, u"kvsf"_s);
        // Every column's field is set to "1" under SettingForm. sync() writes them out before the
        // main page is built and reads them.
        for (int shown = 0; shown < SiteColumnCount; ++shown)
            options.setValue(u"SettingForm/"_s + SiteColumnField(shown), u"1"_s);
        options.sync();
        // A title is always stored, so the record exists even when another column is under test.
        // That column's field then gets the sample, except for the ID column.
        QHash<QString, QString> fields{{u"Onvan"_s, u"title"_s}};
        if (column != SiteColumnIndex::ID)
            fields[SiteColumnField(column)] = sample;
        // add() returns the new row's ID; a value of zero or less fails the test with the
        // database's error text.
        QVERIFY2(f.rows.add(fields) > 0, qPrintable(f.rows.error()));
        Main_Page &window = f.open();
        QVERIFY(qobject_cast<DirectionalItemDelegate *>(window.VSG->itemDelegate()));
        QCOMPARE(window.siteListModel()->headerData(column, Qt::Horizontal).toString(), caption);
        QCOMPARE(window.VSG->columnWidth(column), width);

        const QModelIndex cell = window.siteListModel()->index(0, column);
        QCOMPARE(cell.data().toString(), column == SiteColumnIndex::ID ? u"1"_s : sample);
        // CellOptions builds the style option the view would use to draw that cell, so alignment,
        // direction, elision and font are checked as drawn.
        const QStyleOptionViewItem option = CellOptions().of(cell);
        // The mask keeps the horizontal bits and AlignAbsolute and drops the vertical ones, so for
        // example AlignRight | AlignAbsolute | AlignVCenter compares equal to the row's right
        // value.
        QCOMPARE(int(option.displayAlignment & (Qt::AlignHorizontal_Mask | Qt::AlignAbsolute)), horizontal);
        QCOMPARE(option.direction, direction);
        QCOMPARE(option.textElideMode, Qt::ElideRight);
        // What reads left to right shows the digits it holds; Persian text and IDs Persian digits.
        QCOMPARE(QFontInfo(option.font).family(),
                 direction == Qt::LeftToRight ? StoredDigitsFamily() : PersianDigitsFamily());
        QCOMPARE(option.font.pointSize(), 9);
    }

    // The ID column's header keeps its whole caption in its 40 pixels; the sort arrow gives way.
    void narrowHeaderKeepsItsCaption()
    {
        // Only the ID column is switched on explicitly, on top of the defaults left by the
        // fixture's clear.
        Fixture f;
        QSettings(QSettings::NativeFormat, QSettings::UserScope, u"Korvel"_s, u"kvsf"_s)
            .setValue(u"SettingForm/ID"_s, u"1"_s);
        f.rows.addTitled(u"one"_s);
        Main_Page &window = f.open();
        QVERIFY(QTest::qWaitForWindowExposed(&window, PatienceMs));
        QVERIFY(qobject_cast<WholeCaptionHeader *>(window.VSG->horizontalHeader()));
        QHeaderView *header = window.VSG->horizontalHeader();
        // The sort indicator stands on the ID column, so its 40 pixels must hold both the caption
        // and the arrow.
        QCOMPARE(header->sortIndicatorSection(), int(SiteColumnIndex::ID));
        QCOMPARE(window.VSG->columnWidth(SiteColumnIndex::ID), 40);

        // The section as drawn, inside its border, holds the whole caption (bold over the
        // chosen row, regular otherwise).
        const QRect section(header->sectionViewportPosition(SiteColumnIndex::ID), 0, 40, header->height());
        // The grab is trimmed by 2 pixels on every side, so the section's border lines are not
        // counted as ink.
        const QImage drawn =
            header->grab(section.adjusted(2, 2, -2, -2)).toImage().convertToFormat(QImage::Format_RGB32);
        QFont bold = header->font();
        bold.setBold(true);
        // The caption is first drawn alone in the header's font and then in bold. Either one found
        // anywhere in the section counts as whole.
        const bool whole = HoldsInk(drawn, InkOfText(u"شماره"_s, header->font(), drawn.size())) ||
                           HoldsInk(drawn, InkOfText(u"شماره"_s, bold, drawn.size()));
        // On failure the section's drawing is saved in the temporary folder, so it can be looked
        // at after the run.
        if (!whole)
            drawn.save(QDir::temp().filePath(u"id-header.png"_s));
        QVERIFY2(whole, "the ID header's caption is cut");
    }

    // Read from the right: the word, then its colon. Every window with captions stored colon
    // first has its rows here.
    void captionsShowTheColonAfterTheWord_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("word");
        // Each row is named "window, label", so a failure names both.
        const auto row = [](const QString &window, const QString &label, const QString &word) {
            QTest::newRow(qPrintable(window + u", "_s + label)) << window << label << word;
        };
        row(u"Main window"_s, u"Label_Search"_s, u"جستجوي هوشمند"_s);
        row(u"Site"_s, u"Label1"_s, u"عنوان سايت"_s);
        row(u"Site"_s, u"Label12"_s, u"RSS آدرس"_s);
        row(u"Phone"_s, u"Label1"_s, u"جستجو"_s);
        row(u"Contact"_s, u"Label1"_s, u"نام و نام خانوادگي"_s);
        row(u"Contact"_s, u"Label3"_s, u"تلفن همراه"_s);
        row(u"Contact"_s, u"Label6"_s, u"ايميل"_s);
        row(u"Contact"_s, u"Label9"_s, u"آدرس سکونت / کار"_s);
        row(u"Contact"_s, u"Label10"_s, u"عکس"_s);
        row(u"Bank backup"_s, u"Label1"_s, u"نام بانک"_s);
        row(u"Bank backup"_s, u"Label5"_s, u"آدرس"_s);
        row(u"Bank restore"_s, u"Label6"_s, u"نام بانک"_s);
        row(u"Bank restore"_s, u"Label8"_s, u"آدرس"_s);
        row(u"About"_s, u"Label4"_s, u"طراح و برنامه نويس"_s);
        row(u"About"_s, u"Label6"_s, u"مرکز طراحي"_s);
        row(u"About"_s, u"Label9"_s, u"تلفن تماس"_s);
        row(u"Update"_s, u"Label2"_s, u"نسخه فعلي"_s);
        row(u"Update"_s, u"Label4"_s, u"تاريخ انتشار"_s);
        row(u"Update"_s, u"Label5"_s, u"وضعيت"_s);
        row(u"Download"_s, u"lbl_CaptionFile"_s, u"نام فايل"_s);
        row(u"Download"_s, u"lbl_CaptionLoaded"_s, u"حجم دانلود شده"_s);
        row(u"Download"_s, u"lbl_CaptionRate"_s, u"سرعت دانلود"_s);
        row(u"Download"_s, u"lbl_CaptionRemain"_s, u"زمان باقيمانده"_s);
        row(u"News panel"_s, u"Label2"_s, u"عنوان سايت"_s);
        row(u"News panel"_s, u"Label3"_s, u"RSS آدرس"_s);
        row(u"Settings"_s, u"Label_Path"_s, u"مسير"_s);
        row(u"Create"_s, u"LengthCaption"_s, u"انتخاب كاراكتر (6 تا 33)"_s);
    }
    void captionsShowTheColonAfterTheWord()
    {
        QFETCH(QString, window);
        QFETCH(QString, label);
        QFETCH(QString, word);
        // WindowOverOwner opens the named window over a placed owner and shows it.
        WindowOverOwner opened(window);
        QVERIFY(opened.shown());
        auto *caption = opened.child<QLabel>(label);
        QVERIFY(caption);
        QVERIFY(caption->isVisible());
        // The label is drawn as it stands and a twin is drawn with only the word. The label's ink
        // must then be at least two columns wider than the word's, leaving room for the colon.
        const QImage withColon = Ink(caption);
        const QImage wordOnly = InkOfTextLike(caption, word);
        QVERIFY(withColon.width() > wordOnly.width() + 1);
        QVERIFY2(EndsWith(withColon, wordOnly),
                 "the word does not stand at the right with its colon left of it");
        // Every caption in one form, "word:": no blank between the word and its colon.
        if (caption->text().startsWith(u':')) {
            QLabel twin(u":"_s + caption->text().mid(1).trimmed());
            twin.setFont(caption->font());
            twin.resize(caption->size());
            ShowColonAfterWord(&twin);
            QCOMPARE(withColon.width(), Ink(&twin).width());
        }
    }

    void countAndColonHelperKeepTheirTexts()
    {
        Fixture f;
        f.rows.addTitled(u"one"_s);
        f.rows.addTitled(u"two"_s);
        Main_Page &window = f.open();
        QVERIFY(QTest::qWaitForWindowExposed(&window, PatienceMs));

        // The count: the caption, its colon, then the number, read from the right.
        QLabel *count = window.findChild<QLabel *>(u"Label2"_s);
        // QTRY polls because the count may be filled in after the window appears. Two rows were
        // added, so the number is 2, and the text holds two spaces before the colon.
        QTRY_COMPARE_WITH_TIMEOUT(count->text(), u"2  :تعداد کل"_s, PatienceMs);
        // The caption's word must stand at the right end of the count's drawing, with the colon
        // and number to its left.
        QVERIFY(EndsWith(Ink(count), InkOfTextLike(count, u"تعداد کل"_s)));

        // The colon helper keeps the stored text and the side the caption is aligned to.
        QLabel caption(u":عنوان"_s);
        // ShowColonAfterWord changes only how the label is drawn: its text stays as stored, and
        // its alignment is right and absolute.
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
        QVERIFY(QTest::qWaitForWindowExposed(&window, PatienceMs));
        // Clicking the first row selects the record. It holds an e-mail but no telegram, so the
        // e-mail button is expected to be enabled and the telegram button disabled.
        QTest::mouseClick(window.VSG->viewport(), Qt::LeftButton, {}, rowCentre(window, 0));
        QWidget *enabled = window.findChild<QWidget *>(u"Btn_Email"_s);
        QWidget *disabled = window.findChild<QWidget *>(u"Btn_Telegram"_s);
        QVERIFY(enabled->isEnabled());
        QVERIFY(!disabled->isEnabled());

        // Inside a 2-pixel inset, each colour is counted and the darkest grey level is kept. The
        // most frequent colour is taken as the face, and the darkest pixel as the caption's ink.
        const auto faceAndDarkest = [](QWidget *button) {
            const QImage drawn = button->grab().toImage();
            QHash<QRgb, int> counts;
            int darkest = 255;
            for (int y = 2; y < drawn.height() - 2; ++y)
                for (int x = 2; x < drawn.width() - 2; ++x) {
                    // The alpha byte is masked off, so one colour with different alpha counts
                    // once.
                    ++counts[drawn.pixel(x, y) & 0xffffff];
                    darkest = std::min(darkest, qGray(drawn.pixel(x, y)));
                }
            // On a QHash, max_element compares the counts and returns the iterator whose key is
            // the most frequent colour. If counts tie, the first one in hash order wins.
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
        QVERIFY(QTest::qWaitForWindowExposed(&window, PatienceMs));
        // The frame's centre is compared with the screen's available area, which leaves out panels
        // such as a taskbar, within 2 pixels each way.
        const QPoint offset = window.frameGeometry().center() - window.screen()->availableGeometry().center();
        QVERIFY2(qAbs(offset.x()) <= 2 && qAbs(offset.y()) <= 2,
                 qPrintable(u"off by %1, %2"_s.arg(offset.x()).arg(offset.y())));
    }

    void standardButtonsSpeakPersian()
    {
        QStringList captions;
        // The answerer gives each modal box that appears to the next handler in turn.
        ModalAnswerer answerer;
        answerer.handle([&](QWidget *box) {
            for (QAbstractButton *button : box->findChildren<QAbstractButton *>())
                captions << button->text();
            // Answering No makes Msg::ask return false, which the next check expects.
            qobject_cast<QMessageBox *>(box)->done(QMessageBox::No);
        });
        QVERIFY(!Msg::ask(nullptr, u"حذف شود؟"_s, QMessageBox::Question));
        // Sorting makes the comparison independent of the order in which the buttons are laid out.
        captions.sort();
        QCOMPARE(captions, (QStringList{u"بله"_s, u"خیر"_s}));

        // Qt's own dialogs take their texts from Qt's Persian translation.
        QFileDialog browser;
        // Without a native dialog, Qt builds its own widget dialog, which holds the
        // QDialogButtonBox searched for here.
        browser.setOption(QFileDialog::DontUseNativeDialog);
        QDialogButtonBox *buttons = browser.findChild<QDialogButtonBox *>();
        QVERIFY(buttons);
        // The '&' mnemonic marker is removed before comparing the text.
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text().remove(u'&'), u"انصراف"_s);
    }

    void userNameAndPasswordSitAtTheRightEdge()
    {
        // The folder lives as long as the editor does.
        TestProgramFolder folder;
        EditFlag = 0;
        Site editor;
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor, PatienceMs));
        const std::pair<QString, QString> boxes[] = {
            {u"Text6"_s, u"021-5551234"_s}, {u"Text7"_s, u"reader"_s}, {u"Text8"_s, u"reader"_s}};
        for (const auto &[name, value] : boxes) {
            auto *box = editor.findChild<QLineEdit *>(name);
            box->setText(value);
            // The caret's rectangle is taken at position 0 and then again after end() moves it to
            // the end without selecting.
            box->setCursorPosition(0);
            const QRect start = box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            box->end(false);
            // Latin text ends at the right edge, so its end is the rightmost caret place.
            QVERIFY2(box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x() > box->width() / 2,
                     qPrintable(box->objectName()));
            // The start lying left of the end shows the text reads left to right.
            QVERIFY(start.center().x() < box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x());
        }
    }
    // What reads left to right shows the digits it holds; Persian text keeps Persian digits.
    void valueBoxesShowTheirOwnDigits_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("storedDigits");
        const auto row = [](const QString &window, const QString &box, bool storedDigits) {
            QTest::newRow(qPrintable(window + u", "_s + box)) << window << box << storedDigits;
        };
        for (const QString &box : {u"Text2"_s, u"Text4"_s, u"Text6"_s, u"Text7"_s, u"Text8"_s, u"Text9"_s,
                                   u"Text13"_s, u"Text14"_s})
            row(u"Site"_s, box, true);
        row(u"Site"_s, u"Text1"_s, false);
        row(u"Site"_s, u"Text5"_s, false);
        for (const QString &box : {u"Text3"_s, u"Text4"_s, u"Text5"_s, u"Text6"_s, u"Text7"_s})
            row(u"Contact"_s, box, true);
        row(u"Contact"_s, u"Text1"_s, false);
        row(u"Contact"_s, u"Text8"_s, false);
        row(u"News panel"_s, u"Text2"_s, true);
        row(u"News panel"_s, u"Text1"_s, false);
        row(u"Bank backup"_s, u"Text1"_s, true);
        row(u"Bank restore"_s, u"Text2"_s, true);
        row(u"Download"_s, u"txt_Url"_s, true);
        row(u"Download"_s, u"lbl_File"_s, true);
        row(u"Create"_s, u"txtpword"_s, true);
        row(u"Create"_s, u"txtMisc"_s, true);
        row(u"Settings"_s, u"Text1"_s, true);
        row(u"Pass"_s, u"Text2"_s, true);
        // An answer is shown as it is to be typed at recovery.
        row(u"Pass"_s, u"Text1"_s, true);
        row(u"Login"_s, u"Text1"_s, true);
        row(u"Restore"_s, u"Text3"_s, true);
        row(u"Restore"_s, u"Text1"_s, true);
        // The generator's digits option makes Latin digits, and says so.
        row(u"Create"_s, u"chkOpt(0)"_s, true);
        row(u"About"_s, u"Label11"_s, true);
        row(u"Update"_s, u"Label8"_s, false);
    }
    void valueBoxesShowTheirOwnDigits()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(bool, storedDigits);
        WindowOverOwner opened(window);
        QVERIFY(opened.shown());
        // With the default QWidget type, any kind of widget is found, whether a box, a label or a
        // check box.
        QWidget *shown = opened.child(box);
        QVERIFY(shown);
        QCOMPARE(QFontInfo(shown->font()).family(),
                 storedDigits ? StoredDigitsFamily() : PersianDigitsFamily());
    }

    // A box of text that may be Persian or Latin shows it as the lists do: in the direction of
    // its first strong letter, starting at that side, and with the digits it holds when it reads
    // left to right.
    void mixedBoxesFollowTheirText_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("latin");
        const auto row = [](const QString &window, const QString &box, const QString &value, bool latin) {
            QTest::newRow(qPrintable(window + u", "_s + box + u", "_s + value))
                << window << box << value << latin;
        };
        row(u"Site"_s, u"Text1"_s, u"10 items"_s, true);
        row(u"Site"_s, u"Text1"_s, u"سایت خبری 24"_s, false);
        row(u"Site"_s, u"Text5"_s, u"Valiasr St. 12"_s, true);
        row(u"Site"_s, u"Text15"_s, u"100% rate"_s, true);
        row(u"Site"_s, u"Text15"_s, u"یادداشت 100"_s, false);
        row(u"Site"_s, u"Text3"_s, u"News 24"_s, true);
        row(u"Contact"_s, u"Text1"_s, u"Ali 2nd"_s, true);
        row(u"Contact"_s, u"Text9"_s, u"Valiasr St. 12"_s, true);
        row(u"Contact"_s, u"Text9"_s, u"تهران، خیابان ولیعصر، پلاک 12"_s, false);
        row(u"News panel"_s, u"Text1"_s, u"10 items"_s, true);
    }
    void mixedBoxesFollowTheirText()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, value);
        QFETCH(bool, latin);
        WindowOverOwner opened(window);
        QVERIFY(opened.shown());
        QWidget *shown = opened.child(box);
        QVERIFY(shown);
        // Where the text starts, from the left of the box.
        qreal start = 0;
        int width = 0;
        // A combo box is tested through its line edit. A combo that is not editable has no line
        // edit, which leaves width at 0.
        if (auto *combo = qobject_cast<QComboBox *>(shown))
            shown = combo->lineEdit();
        if (auto *line = qobject_cast<QLineEdit *>(shown)) {
            line->setText(value);
            line->setCursorPosition(0);
            // The caret rectangle depends on where the box has placed its text, so the box is
            // drawn first.
            line->repaint(); // the box places its text as it draws it
            start = line->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
            width = line->width();
        } else if (auto *notes = qobject_cast<QPlainTextEdit *>(shown)) {
            notes->setPlainText(value);
            notes->moveCursor(QTextCursor::Start);
            // Pending layout and paint events run before the cursor rectangle is read.
            QCoreApplication::processEvents();
            start = notes->cursorRect().center().x();
            width = notes->viewport()->width();
        }
        QVERIFY(width > 0);
        QCOMPARE(QFontInfo(shown->font()).family(), latin ? StoredDigitsFamily() : PersianDigitsFamily());
        // Latin text must start in the left quarter and Persian text in the right quarter.
        // Example: in a box 200 pixels wide, Latin needs a start below 50 and Persian a start
        // above 150.
        QVERIFY2(latin ? start < width / 4 : start > width * 3 / 4,
                 qPrintable(u"starts at %1 of %2"_s.arg(start).arg(width)));
    }

    // The boxes of a saved record open showing the beginning of their values.
    void savedValuesShowTheirBeginning_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::newRow("website, address") << u"Site"_s << u"Text2"_s;
        QTest::newRow("website, e-mail") << u"Site"_s << u"Text4"_s;
        QTest::newRow("website, feed") << u"Site"_s << u"Text14"_s;
        QTest::newRow("contact, e-mail") << u"Contact"_s << u"Text6"_s;
        QTest::newRow("contact, web site") << u"Contact"_s << u"Text7"_s;
    }
    void savedValuesShowTheirBeginning()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        // Both values are longer than the boxes, so a box scrolled to its end would hide their
        // beginning.
        const QString address = u"https://mellat.example.ir/a/rather/long/path/to/the/rss.xml"_s;
        const QString mail = u"testing.a.long.name@subdomain.example.org"_s;
        TestProgramFolder folder;
        TestDatabase rows;
        if (window == u"Site") {
            // EditID takes the new row's ID. EditID and EditFlag are set before the editor is
            // made, so it opens on this record.
            EditID = rows.add({{u"Onvan"_s, u"سایت"_s},
                               {u"Address"_s, address},
                               {u"Email"_s, mail},
                               {u"Mozoo"_s, u"اخبار"_s},
                               {u"Rss"_s, address}});
        } else {
            // The contact is stored with plain SQL, and its ID is read back as the table's largest
            // ID.
            QVERIFY(rows.run(u"INSERT INTO Table_Contact (Name, Mobile, Email, Site) VALUES (?,?,?,?)"_s,
                             {u"نام"_s, u"0912"_s, mail, address}));
            EditID = rows.rows(u"SELECT max(ID) FROM Table_Contact"_s).first().first().toLongLong();
        }
        EditFlag = true;
        QWidget owner;
        owner.setGeometry(60, 40, 660, 620);
        owner.show();
        const std::unique_ptr<QWidget> opened = OpenWindow(window, &owner);
        opened->show();
        QVERIFY(QTest::qWaitForWindowExposed(opened.get(), PatienceMs));
        auto *shown = opened->findChild<QLineEdit *>(box);
        QVERIFY(shown);
        // Each box holds either the address or the e-mail, so the record must have loaded into it.
        QVERIFY(shown->text() == address || shown->text() == mail);
        // The first character is in view: the caret, which the box keeps in view, stands before it.
        QCOMPARE(shown->cursorPosition(), 0);
        // A caret in the left quarter shows the box is scrolled to its beginning.
        QVERIFY(shown->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x() < shown->width() / 4);
    }

    // A dialog stands in the middle of its owner once it has its size, and keeps its place when
    // its texts change.
    void dialogsStandInTheMiddleOfTheirOwner_data()
    {
        QTest::addColumn<QString>("window");
        for (const QString &window :
             {u"Update"_s, u"Download"_s, u"Bank backup"_s, u"Bank restore"_s, u"About"_s})
            QTest::newRow(qPrintable(window)) << window;
    }
    void dialogsStandInTheMiddleOfTheirOwner()
    {
        QFETCH(QString, window);
        WindowOverOwner opened(window);
        QVERIFY(opened.shown());
        QVERIFY(QTest::qWaitForWindowExposed(&opened.owner, PatienceMs));
        // Yields an empty string when the window's centre is within 2 pixels of its owner's in
        // each direction, and a message with the offsets otherwise. It is called twice, so the
        // message reports the same state the check saw.
        const auto offCentre = [&opened] {
            const QPoint offset =
                opened.window->frameGeometry().center() - opened.owner.frameGeometry().center();
            return qAbs(offset.x()) > 2 || qAbs(offset.y()) > 2
                       ? u"off by %1, %2"_s.arg(offset.x()).arg(offset.y())
                       : QString();
        };
        // Pending events run first, so a move made once the dialog has its size is already
        // applied.
        QCoreApplication::processEvents();
        QVERIFY2(offCentre().isEmpty(), qPrintable(offCentre()));
        // Only the Update window goes on to the text-change check.
        if (window != u"Update")
            return;
        // The status line's longest text does not move or widen the window.
        const QRect before = opened.window->geometry();
        // Clicking the update button must end with the latest-version message; QTRY waits for the
        // text to appear.
        QTest::mouseClick(opened.child(u"Button_Update"_s), Qt::LeftButton);
        QTRY_COMPARE(opened.child<QLabel>(u"lblMessage"_s)->text(),
                     u"شما در حال استفاده از آخرين نسخه مي باشيد"_s);
        QCoreApplication::processEvents();
        // The geometry is compared after events run, so any move or resize the new text caused
        // would show up here.
        QCOMPARE(opened.window->geometry(), before);
    }

    // A line of text across a window keeps the window's margin on both sides.
    void textsKeepTheWindowsMargin_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("label");
        QTest::newRow("About, rights") << u"About"_s << u"Label10"_s;
    }
    void textsKeepTheWindowsMargin()
    {
        QFETCH(QString, window);
        QFETCH(QString, label);
        WindowOverOwner opened(window);
        QVERIFY(opened.shown());
        auto *text = opened.child<QLabel>(label);
        QVERIFY(text);
        // The ink's bounds are found as in InkOf but kept as columns, so they can be mapped into
        // the window's coordinates.
        const QImage drawn = text->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb ground = drawn.pixel(0, 0);
        int left = drawn.width(), right = -1;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (drawn.pixel(x, y) != ground) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        QVERIFY(right >= left);
        // Both bounds are mapped into the window. fromRight counts the pixels between the ink's
        // last column and the window's last column. Example: in a window 400 wide, ink ending at
        // window column 390 gives 9.
        const int fromLeft = text->mapTo(opened.window.get(), QPoint(left, 0)).x();
        const int fromRight =
            opened.window->width() - 1 - text->mapTo(opened.window.get(), QPoint(right, 0)).x();
        // Each side must keep at least 8 pixels.
        QVERIFY2(fromLeft >= 8 && fromRight >= 8,
                 qPrintable(u"%1 and %2 pixels from the edges"_s.arg(fromLeft).arg(fromRight)));
    }

    // The status bar, the ribbon, the About header and the Designer panel speak in the
    // program's fonts: Persian digits, and bold where the design asks for bold.
    void windowsUseTheProgramFonts()
    {
        Fixture f;
        Main_Page &window = f.open();
        QVERIFY(QTest::qWaitForWindowExposed(&window, PatienceMs));
        auto *ribbon = window.findChild<RibbonBar *>(u"CommandBars"_s);
        QVERIFY(ribbon);
        // The ribbon must be bold and in the Persian-digits family, and each of its more than ten
        // tool buttons must be bold too.
        QVERIFY(QFontInfo(ribbon->font()).bold());
        QCOMPARE(QFontInfo(ribbon->font()).family(), PersianDigitsFamily());
        const QList<QToolButton *> buttons = ribbon->findChildren<QToolButton *>();
        QVERIFY(buttons.size() > 10);
        for (QToolButton *button : buttons)
            QVERIFY2(QFontInfo(button->font()).bold(), qPrintable(button->text()));
        auto *status = qobject_cast<RibbonStatusBar *>(window.statusBar());
        QVERIFY(status);
        QLabel *idle = status->pane(RibbonStatusBar::TextPane);
        // The idle text has to hold the version number drawn in Persian digits.
        QVERIFY(idle->text().contains(u"3.0"_s));
        QCOMPARE(QFontInfo(idle->font()).family(), PersianDigitsFamily());
        QVERIFY(QFontInfo(idle->font()).bold());

        // About is made over the main window, and Designer over About, as they are opened from
        // each other.
        About about(&window);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about, PatienceMs));
        for (const QString &name : {u"Label1"_s, u"Label2"_s, u"Label3"_s, u"Label8"_s})
            QCOMPARE(QFontInfo(about.findChild<QLabel *>(name)->font()).family(), PersianDigitsFamily());
        QVERIFY(QFontInfo(about.findChild<QLabel *>(u"Label1"_s)->font()).bold());

        Designer designer(&about);
        designer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&designer, PatienceMs));
        const QList<QLabel *> texts = designer.findChildren<QLabel *>();
        QVERIFY(texts.size() > 10);
        for (QLabel *text : texts)
            QCOMPARE(QFontInfo(text->font()).family(), PersianDigitsFamily());

        // A message box too.
        QString boxFamily;
        ModalAnswerer answerer;
        // The handler reads the font of the message box's text label, found by its Qt object name,
        // then accepts so Msg::success returns.
        answerer.handle([&boxFamily](QWidget *box) {
            boxFamily = QFontInfo(box->findChild<QLabel *>(u"qt_msgbox_label"_s)->font()).family();
            static_cast<QDialog *>(box)->accept();
        });
        Msg::success(&window, u"نسخه 3.0"_s);
        QCOMPARE(boxFamily, PersianDigitsFamily());
    }

    // The save dialogs ask before replacing a file with the program's own Yes/No box; No
    // returns to the dialog.
    void replacingAFileIsAskedInTheProgramsWords()
    {
        // The temporary folder and the file in it are removed when the test ends.
        QTemporaryDir folder;
        const QString existing = folder.filePath(u"Korvel_v4.0.exe"_s);
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old");
        file.close();

        Download window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, PatienceMs));
        window.findChild<QLineEdit *>(u"txt_Url"_s)->setText(u"http://127.0.0.1:9/Korvel_v4.0.exe"_s);
        // The user types the existing file's name and confirms it.
        const auto saveAs = [existing](QWidget *opened) {
            auto *dialog = qobject_cast<QFileDialog *>(opened);
            QVERIFY(dialog);
            dialog->findChild<QLineEdit *>(u"fileNameEdit"_s)->setText(existing);
            QMetaObject::invokeMethod(dialog, "accept");
        };
        QStringList captions;
        ModalAnswerer answerer;
        // Handlers are used in the order the boxes appear: first the save dialog, then the replace
        // question, then the save dialog shown again, which CancelFileDialog cancels.
        answerer.handle(saveAs)
            .handle([&captions](QWidget *box) {
                for (QAbstractButton *button : box->findChildren<QAbstractButton *>())
                    captions << button->text();
                qobject_cast<QMessageBox *>(box)->done(QMessageBox::No);
                // Qt's own question keeps its dialog open, a showing already answered: it is
                // closed here, so the test ends.
                if (box->objectName() != u"MessageBox"_s)
                    if (auto *dialog = qobject_cast<QFileDialog *>(box->parentWidget()))
                        QTimer::singleShot(0, dialog, &QDialog::reject);
            })
            .handle(CancelFileDialog());
        QTest::mouseClick(window.findChild<QWidget *>(u"cmd_Download"_s), Qt::LeftButton);
        // Waits until every handler has been used, then checks that no box arrived without one.
        QTRY_COMPARE(answerer.pending(), 0);
        QCOMPARE(answerer.unexpectedCount(), 0);
        const QList<ModalAnswerer::SeenBox> &seen = answerer.seen();
        // Three boxes were seen: the save dialog, the program's replace question naming the file,
        // and the save dialog again.
        QCOMPARE(seen.size(), 3);
        QCOMPARE(seen.at(1).objectName, u"MessageBox"_s);
        QVERIFY2(seen.at(1).text.contains(u"Korvel_v4.0.exe"_s), qPrintable(seen.at(1).text));
        captions.sort();
        QCOMPARE(captions, (QStringList{u"بله"_s, u"خیر"_s}));
        QCOMPARE(seen.at(2).className, u"QFileDialog"_s);
        // Nothing was replaced.
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file still holds the three bytes written before the test, so No left it untouched.
        QCOMPARE(file.readAll(), QByteArray("old"));
    }
};

// The test class declares Q_OBJECT inside this .cpp file, so the moc output generated for it is
// included after the main function.
KORVEL_TEST_MAIN(tst_PersianLook)
#include "tst_PersianLook.moc"

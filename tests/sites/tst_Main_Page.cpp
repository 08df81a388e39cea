// korvel-test: threads
#include "LocalHttpServer.h"
#include "MainPageFixture.h"
#include "MainWindowDriver.h"
#include "ModalAnswerer.h"
#include "TestCertificateAuthority.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "TestProgramFolder.h"
#include "Typing.h"
#include "core/BoundedFetch.h"
#include "core/OnlineState.h"
#include "core/SharedFlags.h"
#include "db/Connection.h"
#include "settings/AppSettings.h"
#include "settings/SettingsStore.h"
#include "sites/MainCommandIds.h"
#include "sites/MainCommands.h"
#include "sites/Main_Page.h"
#include "sites/SiteListModel.h"
#include "ui/Fonts.h"

#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

using Fixture = MainPageFixture;

// Searches every descendant of the window, not only direct children, for a label with that object
// name; callers use the result without a null check, so a missing label crashes the run instead of
// failing a comparison.
QLabel *label(const Main_Page &window, const char16_t *name)
{
    return window.findChild<QLabel *>(QString::fromUtf16(name));
}

// Walks model columns from 0 to columnCount() - 1 and keeps those VSG does not hide, so the list
// is in ascending order and can be compared directly with literals such as {1, 2, 3, 4, 5, 6}.
QList<int> shownColumns(const Main_Page &window)
{
    QList<int> columns;
    for (int column = 0; column < window.siteListModel()->columnCount(); ++column) {
        if (!window.VSG->isColumnHidden(column))
            columns << column;
    }
    return columns;
}

} // namespace

// QTest runs each private slot as a test function in declaration order, and a slot ending in _data
// feeds rows to the slot of the same name; order matters here because the last test changes the
// process fonts for good.
class tst_Main_Page : public QObject
{
    Q_OBJECT
private slots:
    void loadsOfflineWithTallListAndNoBrowser()
    {
        // Each test builds its own Fixture, so rows and settings written in one test do not reach
        // the next.
        Fixture f;
        f.rows.addTitled(u"one"_s);
        f.rows.addTitled(u"two"_s);
        Main_Page &window = f.open();
        QCOMPARE(window.windowTitle(), u"کورول - صفحه اصلي"_s);
        QCOMPARE(window.Label1->text(), u"False"_s);
        // The expected sizes use integer division: 7010 / 15 is 467 and 5520 / 15 is 368, so the
        // list height and the quick box's top must match those pixel values exactly.
        QCOMPARE(window.VSG->height(), 7010 / 15);
        QCOMPARE(window.findChild<QWidget *>(u"QuickBox"_s)->y(), 5520 / 15);
        // Offline, the window has no WebBrowser1 child at all and Timer3 and Timer4 stay idle,
        // while Timer5 runs every 5000 ms.
        QVERIFY(!window.findChild<QWidget *>(u"WebBrowser1"_s));
        QVERIFY(!window.findChild<QTimer *>(u"Timer3"_s)->isActive());
        QVERIFY(!window.findChild<QTimer *>(u"Timer4"_s)->isActive());
        QCOMPARE(window.findChild<QTimer *>(u"Timer5"_s)->interval(), 5000);
        QVERIFY(window.findChild<QTimer *>(u"Timer5"_s)->isActive());
        // Counted on a worker.
        QTRY_COMPARE(label(window, u"Label4")->text(), u"2"_s);
        QCOMPARE(label(window, u"Label2")->text(), u"2  :تعداد کل"_s);
        QVERIFY(label(window, u"Label8")->text().startsWith(u" امروز: "_s));
        // Rows are listed newest first: "one" is added before "two", so "two" is on top, and the
        // current row is the top one, whose ID cell reads 2.
        QCOMPARE(shownTitles(window), (QStringList{u"two"_s, u"one"_s}));
        QCOMPARE(window.currentCell(SiteColumnIndex::ID), u"2"_s);
        // With no options written, column 0 is hidden and columns 1 to 6 are shown;
        // columnChoiceFollowsTheOptions shows the ID option bringing column 0 back.
        QCOMPARE(shownColumns(window), (QList<int>{1, 2, 3, 4, 5, 6}));
        QCOMPARE(window.siteListModel()->headerData(1, Qt::Horizontal).toString(), u"عنوان"_s);
        QCOMPARE(window.VSG->columnWidth(1), 67);
    }

    // The network came up only after the window loaded (the update check says so before the
    // first painting): the window stays laid out offline, and no advert's timer starts.
    void goingOnlineAfterTheLoadStartsNoAdvert()
    {
        Fixture f;
        Main_Page &window = f.open();
        // Label1 is set to "True" only after open() has returned, so the window has already been
        // laid out in its offline form.
        window.Label1->setText(u"True"_s);
        QVERIFY(QTest::qWaitForWindowExposed(&window, PatienceMs));
        // Forcing a paint with Label1 already "True" gives any paint-time code its chance to
        // react; the timers and the browser must still be absent afterwards.
        window.repaint();
        QVERIFY(!window.findChild<QTimer *>(u"Timer3"_s)->isActive());
        QVERIFY(!window.findChild<QTimer *>(u"Timer4"_s)->isActive());
        QVERIFY(!window.findChild<QWidget *>(u"WebBrowser1"_s));
    }

    void typingSearchesAndKeepsTheTotal_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("titles");
        // Each row gives the typed text and the titles expected on screen, newest first. Matching
        // ignores Latin case, "_" stands for any one character ("o_e" finds "one" in "Shop one"
        // and nothing in "shop two"), Arabic kaf and yeh find their Persian forms, and Persian,
        // Arabic-Indic and Latin digits all find one another.
        QTest::newRow("Latin in another case") << u"SHOP"_s << QStringList{u"shop two"_s, u"Shop one"_s};
        QTest::newRow("wildcard") << u"o_e"_s << QStringList{u"Shop one"_s};
        QTest::newRow("Arabic letter forms") << u"كتابي"_s << QStringList{u"کتابی"_s};
        QTest::newRow("nothing") << u"zzz"_s << QStringList{};
        QTest::newRow("Persian digits find Latin digits") << u"۰۹۱۲"_s << QStringList{u"cell"_s};
        QTest::newRow("Arabic-Indic digits find Latin digits") << u"٠٩١٢"_s << QStringList{u"cell"_s};
        QTest::newRow("Latin digits find Persian digits") << u"021"_s << QStringList{u"تلفن ۰۲۱"_s};
    }

    void typingSearchesAndKeepsTheTotal()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, titles);
        Fixture f;
        // This row's title has no digits, so the digit rows can only reach it through its Mobile
        // value; that shows the search also looks at that field.
        f.rows.add({{u"Onvan"_s, u"cell"_s}, {u"Mobile"_s, u"0912 345 6789"_s}});
        f.rows.addTitled(u"تلفن ۰۲۱"_s);
        f.rows.addTitled(u"Shop one"_s);
        f.rows.addTitled(u"کتابی"_s);
        f.rows.addTitled(u"shop two"_s);
        Main_Page &window = f.open();
        // The window must be active, or the simulated keys would not reach Text1.
        QVERIFY(QTest::qWaitForWindowActive(&window, PatienceMs));
        typeText(window.Text1, typed);
        QCOMPARE(shownTitles(window), titles);
        // The total in Label2 stays 5 whatever the filter shows, and QTRY_COMPARE waits in case it
        // is updated later than the list.
        QTRY_COMPARE(label(window, u"Label2")->text(), u"5  :تعداد کل"_s);
        // After typing, the caret must sit after the last typed character, for every row of data.
        QCOMPARE(window.Text1->cursorPosition(), typed.size());
    }

    void typingInTheMiddleMovesTheCaretToTheEnd()
    {
        Fixture f;
        f.rows.addTitled(u"abc"_s);
        Main_Page &window = f.open();
        // The caret is placed between "a" and "c", so the typed "b" lands in the middle; the page
        // then moves the caret to the end, position 3, instead of leaving it at 2.
        window.Text1->setText(u"ac"_s);
        window.Text1->setCursorPosition(1);
        QTest::keyClick(window.Text1, Qt::Key_B);
        QCOMPARE(window.Text1->text(), u"abc"_s);
        QCOMPARE(window.Text1->cursorPosition(), 3);
        QCOMPARE(shownTitles(window), QStringList{u"abc"_s});
    }

    void refreshClearsTheSearch()
    {
        Fixture f;
        f.rows.addTitled(u"alpha"_s);
        f.rows.addTitled(u"beta"_s);
        Main_Page &window = f.open();
        window.Text1->setText(u"alp"_s);
        QCOMPARE(shownTitles(window), QStringList{u"alpha"_s});
        // The third row is added only after the search, so it can reach the list only through the
        // Refresh click.
        f.settle();
        f.rows.addTitled(u"gamma"_s);
        QTest::mouseClick(window.findChild<QWidget *>(u"Button_Refresh"_s), Qt::LeftButton);
        QVERIFY(window.Text1->text().isEmpty());
        // Refresh empties the search box and reloads every row, newest first, including the one
        // added after open().
        QCOMPARE(shownTitles(window), (QStringList{u"gamma"_s, u"beta"_s, u"alpha"_s}));
    }

    void columnChoiceFollowsTheOptions()
    {
        Fixture f;
        // Options are written before open(), because the column choice is read while the window
        // loads.
        WriteSetting(u"kvsf"_s, u"SettingForm"_s, u"ID"_s, u"1"_s);
        WriteSetting(u"kvsf"_s, u"SettingForm"_s, u"Email"_s, u"0"_s);
        WriteSetting(u"kvsf"_s, u"SettingForm"_s, u"Pass"_s, u"1"_s);
        WriteSetting(u"kvsf"_s, u"SettingForm"_s, u"Onvan"_s, u"0"_s); // always shown anyway
        Main_Page &window = f.open();
        // Compared with the default columns 1 to 6, these settings add columns 0 and 8 and drop
        // column 4; the title column is listed even though its option is "0".
        QCOMPARE(shownColumns(window), (QList<int>{0, 1, 2, 3, 5, 6, 8}));
        QCOMPARE(window.VSG->columnWidth(0), 40);
    }

    void quickBoxButtonsFollowTheClickedRow()
    {
        Fixture f;
        // The rows are added in this order, so the mail row, being newer, is row 0 and the
        // telegram row is row 1.
        f.rows.add({{u"Onvan"_s, u"with telegram"_s}, {u"Telegram"_s, u"someone"_s}});
        f.rows.add({{u"Onvan"_s, u"with mail"_s}, {u"Email"_s, u"a@b.example"_s}});
        Main_Page &window = f.open();
        QVERIFY(QTest::qWaitForWindowExposed(&window, PatienceMs));
        auto *quickBox = window.findChild<QWidget *>(u"QuickBox"_s);
        QVERIFY(quickBox->isVisible());
        auto *email = quickBox->findChild<QWidget *>(u"Btn_Email"_s);
        auto *telegram = quickBox->findChild<QWidget *>(u"Btn_Telegram"_s);
        // Clicking row 0, the mail row, enables Btn_Email and disables Btn_Telegram; clicking row
        // 1 reverses both, so the buttons follow the clicked row's fields.
        QTest::mouseClick(window.VSG->viewport(), Qt::LeftButton, {}, rowCentre(window, 0));
        QVERIFY(email->isEnabled());
        QVERIFY(!telegram->isEnabled());
        QTest::mouseClick(window.VSG->viewport(), Qt::LeftButton, {}, rowCentre(window, 1));
        QVERIFY(!email->isEnabled());
        QVERIFY(telegram->isEnabled());

        // Btn_ExitBox hides the quick box for the rest of the session.
        QTest::mouseClick(quickBox->findChild<QWidget *>(u"Btn_ExitBox"_s), Qt::LeftButton);
        QVERIFY(!quickBox->isVisible());
    }

    void quickBoxOptionOff()
    {
        Fixture f;
        // With the "quick" option at "0", the quick box is hidden right after load.
        WriteSetting(u"kvsf"_s, u"SettingForm"_s, u"quick"_s, u"0"_s);
        Main_Page &window = f.open();
        QVERIFY(!window.findChild<QWidget *>(u"QuickBox"_s)->isVisible());
    }

    void savedOptionsApplyOnReturn()
    {
        Fixture f;
        Main_Page &window = f.open();
        QVERIFY(QTest::qWaitForWindowActive(&window, PatienceMs));
        auto *quickBox = window.findChild<QWidget *>(u"QuickBox"_s);
        QVERIFY(quickBox->isVisible());
        // ModalAnswerer acts on each modal window as it opens and records it, so the blocking
        // run() call below returns once the handler has closed the dialog.
        ModalAnswerer answerer;
        answerer.handle([](QWidget *dialog) {
            // Space toggles the quick box check box, which was on because the box was showing, and
            // saving stores it off.
            QTest::keyClick(dialog->findChild<QCheckBox *>(u"Check_Quick"_s), Qt::Key_Space);
            QTest::mouseClick(dialog->findChild<QWidget *>(u"cmd_Save"_s), Qt::LeftButton);
        });
        window.commands()->run(MainCommand::Options);
        QCOMPARE(answerer.seen().size(), 1);
        QCOMPARE(answerer.seen().constFirst().objectName, u"Settings"_s);
        // After a save, Text3 reads "1", and the quick box hides without reopening the window;
        // QTRY_VERIFY waits because the hide may come after run() returns.
        QCOMPARE(window.Text3->text(), u"1"_s);
        QTRY_VERIFY(!quickBox->isVisible());

        // Cancel leaves the flag at "0".
        answerer.clear();
        answerer.handle([](QWidget *dialog) {
            QTest::mouseClick(dialog->findChild<QWidget *>(u"cmd_Cancel"_s), Qt::LeftButton);
        });
        window.commands()->run(MainCommand::Options);
        QCOMPARE(window.Text3->text(), u"0"_s);
    }

    void doubleClickOnEmptyListIsRefused()
    {
        Fixture f;
        Main_Page &window = f.open();
        QVERIFY(QTest::qWaitForWindowExposed(&window, PatienceMs));
        // EditFlag is global state, reset here so the check below does not depend on earlier
        // tests.
        EditFlag = false;
        ModalAnswerer answerer;
        // The warning box is modal; answering Ok closes it so the double click can return.
        answerer.answer(QMessageBox::Ok);
        // Point (50, 50) is over the viewport of an empty list, so no row lies under the double
        // click.
        QTest::mouseDClick(window.VSG->viewport(), Qt::LeftButton, {}, QPoint(50, 50));
        QCOMPARE(answerer.seen().size(), 1);
        QCOMPARE(answerer.seen().constFirst().text, u"موردي براي ويرايش وجود ندارد"_s);
        QCOMPARE(answerer.seen().constFirst().icon, QMessageBox::Warning);
        QVERIFY(!EditFlag);
    }

    void doubleClickOpensTheEditorOnThatRow()
    {
        Fixture f;
        // Rows are given explicit IDs; shown newest first, the 40000 row is row 1. 40000 and 70000
        // are above 32767, so they would not fit a signed 16-bit value.
        f.rows.add({{u"Onvan"_s, u"small"_s}}, 7);
        f.rows.add({{u"Onvan"_s, u"forty thousand"_s}}, 40000);
        f.rows.add({{u"Onvan"_s, u"newest"_s}}, 70000);
        Main_Page &window = f.open();
        QVERIFY(QTest::qWaitForWindowExposed(&window, PatienceMs));
        EditFlag = false;
        EditID = 0;
        ModalAnswerer answerer;
        bool editing = false;
        qint64 id = 0;
        QString title;
        // EditFlag and EditID are read while the editor is still open, because after it closes
        // EditFlag is false again, as the last check shows.
        answerer.handle([&](QWidget *editor) {
            editing = EditFlag;
            id = EditID;
            // The editor fills Text1 after it appears, so the handler waits for a non-empty title
            // before reading it.
            QTRY_VERIFY(!editor->findChild<QLineEdit *>(u"Text1"_s)->text().isEmpty());
            title = editor->findChild<QLineEdit *>(u"Text1"_s)->text();
            editor->close();
        });
        QTest::mouseDClick(window.VSG->viewport(), Qt::LeftButton, {}, rowCentre(window, 1));
        QCOMPARE(answerer.seen().size(), 1);
        QCOMPARE(answerer.seen().constFirst().objectName, u"Site"_s);
        QVERIFY(editing);
        QCOMPARE(id, 40000);
        QCOMPARE(title, u"forty thousand"_s);
        QVERIFY(!EditFlag);
    }

    void rightButtonOpensTheMenuOnlyWithRows()
    {
        Fixture f;
        Main_Page &window = f.open();
        QVERIFY(QTest::qWaitForWindowExposed(&window, PatienceMs));
        auto *menu = window.findChild<QMenu *>(u"Menu"_s);
        QVERIFY(menu);
        // On an empty list a right press does not show the context menu.
        QTest::mousePress(window.VSG->viewport(), Qt::RightButton, {}, QPoint(50, 10));
        QVERIFY(!menu->isVisible());
        f.settle();
        f.rows.addTitled(u"row"_s);
        // refreshList() loads the row added after open(), so the second right press lands on a
        // real row at row 0.
        window.refreshList();
        QTest::mousePress(window.VSG->viewport(), Qt::RightButton, {}, rowCentre(window, 0));
        // The menu may appear after the press returns, so QTRY_VERIFY polls; closing it keeps it
        // from hanging open after the test.
        QTRY_VERIFY(menu->isVisible());
        menu->close();
    }

    void sortHintAndHeaderSort()
    {
        Fixture f;
        f.rows.addTitled(u"b"_s);
        f.rows.addTitled(u"a"_s);
        f.rows.addTitled(u"c"_s);
        Main_Page &window = f.open();
        ModalAnswerer answerer;
        answerer.answer(QMessageBox::Ok);
        // Button_Sort does not sort; it only shows an information box telling the user to click a
        // column heading.
        QTest::mouseClick(window.findChild<QWidget *>(u"Button_Sort"_s), Qt::LeftButton);
        QCOMPARE(answerer.seen().size(), 1);
        QCOMPARE(answerer.seen().constFirst().text,
                 u"براي مرتب سازي بر اساس حروف الفبا، روي عنوان ستون کليک کنيد"_s);
        QCOMPARE(answerer.seen().constFirst().icon, QMessageBox::Information);

        QHeaderView *header = window.VSG->horizontalHeader();
        // The click lands in the middle of the title section of the header, which sorts by title.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(SiteColumnIndex::Onvan) +
                                     header->sectionSize(SiteColumnIndex::Onvan) / 2,
                                 header->height() / 2));
        const QStringList sorted = shownTitles(window);
        // Either direction is accepted here, since only the order's completeness is being checked.
        QVERIFY2(sorted == (QStringList{u"a"_s, u"b"_s, u"c"_s}) ||
                     sorted == (QStringList{u"c"_s, u"b"_s, u"a"_s}),
                 qPrintable(sorted.join(u',')));

        // After the sort the chosen row is still the newest site, where the order put it, and
        // the delete question answered Yes deletes that one.
        QCOMPARE(window.currentCell(SiteColumnIndex::Onvan), u"c"_s);
        // "c" was added last, so it was the newest and current row before the sort; after the sort
        // it stays current and its row stays selected wherever it moved.
        QVERIFY(window.VSG->selectionModel()->isRowSelected(window.VSG->currentIndex().row(), {}));
        answerer.clear();
        answerer.answer(QMessageBox::Yes);
        f.settle();
        window.commands()->run(MainCommand::DeleteSite);
        QCOMPARE(answerer.seen().size(), 1);
        // Answering Yes deletes the current site: the table drops from 3 rows to 2 and "c" is no
        // longer listed.
        QCOMPARE(f.rows.count(u"Table_Site"_s), 2);
        QVERIFY(!shownTitles(window).contains(u"c"_s));
    }

    // A search or a refresh keeps the clicked site chosen while it is listed; when it is not,
    // the first row is chosen.
    void clickedSiteStaysChosenWhileListed()
    {
        Fixture f;
        f.rows.addTitled(u"alpha shop"_s);
        f.rows.addTitled(u"beta shop"_s);
        f.rows.addTitled(u"gamma"_s);
        Main_Page &window = f.open();
        QVERIFY(QTest::qWaitForWindowExposed(&window, PatienceMs));
        // Newest first, the rows are gamma, beta shop, alpha shop, so model row 1 is beta shop.
        const QRect beta = window.VSG->visualRect(window.siteListModel()->index(1, SiteColumnIndex::Onvan));
        QTest::mouseClick(window.VSG->viewport(), Qt::LeftButton, {}, beta.center());
        QCOMPARE(window.currentCell(SiteColumnIndex::Onvan), u"beta shop"_s);

        typeText(window.Text1, u"shop"_s);
        // The search keeps the two shop rows; beta shop is still listed, so it stays chosen.
        QCOMPARE(shownTitles(window), (QStringList{u"beta shop"_s, u"alpha shop"_s}));
        QCOMPARE(window.currentCell(SiteColumnIndex::Onvan), u"beta shop"_s);

        f.settle();
        f.rows.addTitled(u"delta"_s);
        QTest::mouseClick(window.findChild<QWidget *>(u"Button_Refresh"_s), Qt::LeftButton);
        QCOMPARE(shownTitles(window).size(), 4);
        QCOMPARE(window.currentCell(SiteColumnIndex::Onvan), u"beta shop"_s);
        // After refresh the list is delta, gamma, beta shop, alpha shop; the chosen site follows
        // its row to index 2.
        QCOMPARE(window.VSG->currentIndex().row(), 2);

        window.Text1->clear();
        typeText(window.Text1, u"gam"_s);
        // Gamma is the only match and beta shop is gone from the list, so the first row is chosen
        // and selected.
        QCOMPARE(shownTitles(window), QStringList{u"gamma"_s});
        QCOMPARE(window.currentCell(SiteColumnIndex::Onvan), u"gamma"_s);
        QVERIFY(window.VSG->selectionModel()->isRowSelected(0, {}));
    }

    // Ctrl+End reaches the last (oldest) row in one go, and so does the scroll bar's end.
    void ctrlEndReachesTheLastRow()
    {
        Fixture f;
        // addMany() returns whether all 1000 rows were written, so a failed insert stops the test
        // here.
        QVERIFY(f.rows.addMany(1000));
        Main_Page &window = f.open();
        window.VSG->setFocus();
        QTest::keyClick(window.VSG, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(window.VSG->currentIndex().row(), 999);
        // Row 999 is the oldest row, the first one inserted, so its ID cell reads 1.
        QCOMPARE(window.currentCell(SiteColumnIndex::ID), u"1"_s);
        QTest::keyClick(window.VSG, Qt::Key_Home, Qt::ControlModifier);
        QScrollBar *bar = window.VSG->verticalScrollBar();
        bar->setValue(bar->maximum());
        // After scrolling to the bar's maximum, the row just above the viewport's bottom edge must
        // be 999, so the last row is within reach of the scroll bar.
        QCOMPARE(window.VSG->rowAt(window.VSG->viewport()->height() - 2), 999);
    }

    // A header click orders a few hundred titles as a Persian dictionary does, end to end.
    void headerClickSortsInPersianAlphabeticalOrder()
    {
        Fixture f;
        // The 32 Persian letters in dictionary order: 32 times the first 8 gives 256
        // two-letter-plus-ر titles, which with 2 digit titles and 3 Latin names makes 261.
        const QString alphabet = u"ابپتثجچحخدذرزژسشصضطظعغفقکگلمنوهی"_s;
        // The expected order puts "۲" before "۱۰", so digits are compared by number value, and the
        // Latin names come after all Persian titles, with case ignored.
        QStringList expected{u"۲ سایت"_s, u"۱۰ سایت"_s};
        for (const QChar first : alphabet) {
            for (const QChar second : alphabet.left(8))
                expected << QString(first) + second + u"ر"_s;
        }
        expected << u"Ali"_s << u"bob"_s << u"Zahra"_s;
        QStringList inserted = expected;
        // Arabic forms and a zero-width non-joiner stand where their Persian letters stand.
        inserted.replace(int(expected.indexOf(u"کار"_s)), u"كار"_s);
        inserted.replace(int(expected.indexOf(u"یبر"_s)), u"يبر"_s);
        inserted.replace(int(expected.indexOf(u"مپر"_s)), u"مپ‌ر"_s);
        // The list shows the titles as they were stored, Arabic forms and joiner included, but in
        // the order of the Persian letters they stand for.
        QStringList shown = inserted;
        // Insertion order is shuffled so the result cannot come from the order of IDs.
        std::shuffle(inserted.begin(), inserted.end(), *QRandomGenerator::global());
        for (const QString &title : std::as_const(inserted))
            QVERIFY(f.rows.addTitled(title));

        Main_Page &window = f.open();
        QHeaderView *header = window.VSG->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(SiteColumnIndex::Onvan) +
                                     header->sectionSize(SiteColumnIndex::Onvan) / 2,
                                 header->height() / 2));
        // One click on the header must sort ascending.
        QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
        QCOMPARE(shownTitles(window), shown);
    }

    // A search that cannot read the table, at once or in the background, is told with a
    // Persian cause, and the list keeps the rows it showed.
    void aFailedSearchIsTold_data()
    {
        // Each row chooses whether the failing search runs on the calling thread or in the
        // background.
        QTest::addColumn<bool>("background");
        QTest::newRow("at once") << false;
        QTest::newRow("in the background") << true;
    }
    void aFailedSearchIsTold()
    {
        QFETCH(bool, background);
        Fixture f;
        f.rows.addTitled(u"one"_s);
        f.rows.addTitled(u"two"_s);
        Main_Page &window = f.open();
        // The "in the background" row passes 0 and the "at once" row passes 1000.
        window.siteListModel()->setBackgroundFrom(background ? 0 : 1000);
        QCOMPARE(shownTitles(window).size(), 2);
        // Another program takes the table away.
        QString error;
        // A second connection renames the table, so the page's next query finds no Table_Site.
        const auto other =
            Connection::openPrivate(f.folder.databasePath(), AppSettings::databasePassword(), &error);
        QVERIFY2(other, qPrintable(error));
        QVERIFY(other->exec(u"ALTER TABLE Table_Site RENAME TO Table_Gone"_s));

        ModalAnswerer answerer;
        answerer.answer(QMessageBox::Ok);
        typeText(window.Text1, u"o"_s);
        // The error may arrive from a worker, so QTRY_COMPARE waits for the box.
        QTRY_COMPARE(answerer.seen().size(), 1);
        const QString told = answerer.seen().constFirst().text;
        QVERIFY2(told.startsWith(u"ليست خوانده نشد.\n"_s), qPrintable(told));
        // Once the database file name is removed, the message may contain no Latin letter, so the
        // whole cause is told in Persian.
        QVERIFY2(!QString(told).remove(u"KVDB.mdb"_s).contains(QRegularExpression(u"[A-Za-z]"_s)),
                 qPrintable(told));
        // After the failure the model keeps the 2 rows it had before.
        QCOMPARE(window.siteListModel()->rowCount(), 2);
    }

    void databaseThatCannotBeOpenedIsTold()
    {
        Fixture f;
        f.rows.addTitled(u"row"_s);
        QFile database(f.folder.databasePath());
        // The fixture's connection is closed and unused connections are released, so no open
        // connection is holding the file while it is overwritten.
        f.rows.close();
        Connection::releaseUnused();
        QVERIFY(database.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // 4096 bytes of 'x' replace the database, so the next open fails.
        database.write(QByteArray(4096, 'x'));
        database.close();

        ModalAnswerer answerer;
        answerer.answer(QMessageBox::Ok);
        Main_Page &window = f.open();
        // Exactly one box is shown while the window loads, and it names the database file.
        QCOMPARE(answerer.seen().size(), 1);
        QVERIFY2(answerer.seen().constFirst().text.contains(u"KVDB.mdb"_s),
                 qPrintable(answerer.seen().constFirst().text));
        // With no data, the count labels keep their placeholder texts and the model stays empty.
        QCOMPARE(label(window, u"Label4")->text(), u"#"_s);
        QCOMPARE(label(window, u"Label2")->text(), u"تعداد"_s);
        QCOMPARE(window.siteListModel()->rowCount(), 0);
    }

    void updateCheck_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("answerYes");
        QTest::addColumn<bool>("asked");
        // Only a 200 reply whose body is exactly "1" leads to the question; "1\n", "01", an empty
        // body and a 404 page all lead to none.
        QTest::newRow("new version, yes") << QByteArray("1") << 200 << true << true;
        QTest::newRow("new version, no") << QByteArray("1") << 200 << false << true;
        QTest::newRow("no new version") << QByteArray("0") << 200 << false << false;
        QTest::newRow("line break after 1") << QByteArray("1\n") << 200 << false << false;
        QTest::newRow("01") << QByteArray("01") << 200 << false << false;
        QTest::newRow("empty") << QByteArray() << 200 << false << false;
        QTest::newRow("error page") << QByteArray("<html>404</html>") << 404 << false << false;
    }

    void updateCheck()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(bool, answerYes);
        QFETCH(bool, asked);
        Fixture f;
        TestCertificateAuthority authority;
        QVERIFY2(authority.isValid(), qPrintable(authority.error()));
        // The test authority is trusted inside this process only, so the TLS fetch to the local
        // server can succeed.
        authority.trustInThisProcess();
        LocalHttpServer server(authority.serverIdentity());
        QVERIFY(server.isListening());
        server.serve(u"/products/update/Korvel3.txt"_s, body, status);
        // UpdateHost points the update check at the local server instead of the public one.
        AppSettings::setValue(AppSettings::UpdateHost, server.hostAndPort());
        Main_Page &window = f.open();
        UpdateFlag = false;
        // The online state is forced true only around the direct call to the Timer5 slot; the
        // fetch it starts still completes after the state is set back to false.
        ForceOnlineState(true);
        ModalAnswerer answerer;
        // The first box, the question, gets this answer; with Yes, the handler then closes the
        // download dialog that follows.
        answerer.answer(answerYes ? QMessageBox::Yes : QMessageBox::No);
        QString presetAddress;
        if (answerYes) {
            answerer.handle([&](QWidget *downloader) {
                presetAddress = downloader->findChild<QLineEdit *>(u"txt_Url"_s)->text();
                // The download dialog must be a child of the main window, and Escape closes it.
                QCOMPARE(downloader->parentWidget(), &window);
                QTest::keyClick(downloader, Qt::Key_Escape);
            });
        }
        QMetaObject::invokeMethod(&window, &Main_Page::Timer5_Timer);
        ForceOnlineState(false);

        QTRY_COMPARE(server.requests(), QStringList{u"/products/update/Korvel3.txt"_s});
        QCOMPARE(window.Label1->text(), u"True"_s);
        // Text2 receives the reply body exactly as sent.
        QTRY_COMPARE(window.findChild<QLineEdit *>(u"Text2"_s)->text(), QString::fromUtf8(body));
        // The expected count of modal windows: 2 for Yes (question and download dialog), 1 for No,
        // 0 when no question is asked.
        QTRY_COMPARE(answerer.seen().size(), asked ? (answerYes ? 2 : 1) : 0);
        if (asked) {
            QCOMPARE(
                answerer.seen().constFirst().text,
                u"کاربر گرامي؛ نسخه جديد نرم افزار کورول منتشر شده است\r\nآيا ميخواهيد نسخه جديد را دريافت کنيد؟"_s);
            QCOMPARE(answerer.seen().constFirst().icon, QMessageBox::Information);
            QVERIFY(answerer.seen().constFirst().title.isEmpty());
        }
        if (answerYes) {
            QCOMPARE(answerer.seen().at(1).objectName, u"Download"_s);
            // The preset download address uses the same host and port as the update check, over
            // https.
            QCOMPARE(presetAddress, u"https://%1/products/Korvel_v4.0.exe"_s.arg(server.hostAndPort()));
        }
        QCOMPARE(answerer.unexpectedCount(), 0);
        QCOMPARE(UpdateFlag, answerYes);
        // UpdateFlag is true only after a Yes, and Timer5 is stopped after one check in every
        // case.
        QVERIFY(!window.findChild<QTimer *>(u"Timer5"_s)->isActive());
    }

    void typingGoesOnWhileTheUpdateAnswerIsAwaited()
    {
        Fixture f;
        f.rows.addTitled(u"alpha"_s);
        f.rows.addTitled(u"beta"_s);
        // With no TLS answer from the server, the check stays pending for the rest of the test.
        LocalHttpServer server; // plain HTTP: the update address asks for TLS and waits for the handshake
        server.serveScript(u"/products/update/Korvel3.txt"_s, {}, false);
        AppSettings::setValue(AppSettings::UpdateHost, server.hostAndPort());
        Main_Page &window = f.open();
        QVERIFY(QTest::qWaitForWindowActive(&window, PatienceMs));
        ForceOnlineState(true);
        // The Timer5 slot returns while the fetch is still waiting, which is the condition this
        // test needs.
        QMetaObject::invokeMethod(&window, &Main_Page::Timer5_Timer);
        ForceOnlineState(false);
        // The check has begun and no answer has come: the window still takes keys.
        window.Text1->setFocus();
        typeText(window.Text1, u"bet"_s);
        QCOMPARE(window.Text1->text(), u"bet"_s);
        // Typing "bet" filters the two rows down to beta while the check is still running.
        QCOMPARE(window.siteListModel()->rowCount(), 1);
    }

    void updateCheckOfflineFetchesNothing()
    {
        Fixture f;
        LocalHttpServer server;
        server.serve(u"/products/update/Korvel3.txt"_s, "1");
        AppSettings::setValue(AppSettings::UpdateHost, server.hostAndPort());
        Main_Page &window = f.open();
        ModalAnswerer answerer;
        // The online state is not forced, so the check must stop before any network use.
        QMetaObject::invokeMethod(&window, &Main_Page::Timer5_Timer);
        QVERIFY(window.findChildren<BoundedFetch *>().isEmpty()); // no fetch was started
        QVERIFY(server.requests().isEmpty());
        // Label1 stays "False" and no box is shown.
        QCOMPARE(window.Label1->text(), u"False"_s);
        QCOMPARE(answerer.seen().size(), 0);
    }

    // Last: it gives the process the program's own fonts, which make the buttons taller.
    void quickBoxFitsAboveTheStatusBar()
    {
        // The substitution lasts for the whole process, which is why this test runs last.
        InstallFontSubstitutions();
        Fixture f;
        Main_Page &window = f.open();
        QVERIFY(QTest::qWaitForWindowExposed(&window, PatienceMs));
        // The status bar can appear after the window is exposed, so its visibility is polled
        // before its y position is read.
        QTRY_VERIFY(window.statusBar()->isVisible());
        auto *quickBox = window.findChild<QWidget *>(u"QuickBox"_s);
        // The quick box keeps its top at 368 (5520 / 15) even with taller buttons, and its bottom
        // edge must still stay above the status bar's top.
        QCOMPARE(quickBox->y(), 5520 / 15);
        QVERIFY2(
            quickBox->geometry().bottom() < window.statusBar()->y(),
            qPrintable(u"quick box ends at %1, status bar starts at %2"_s.arg(quickBox->geometry().bottom())
                           .arg(window.statusBar()->y())));
    }
};

KORVEL_TEST_MAIN(tst_Main_Page)
#include "tst_Main_Page.moc"

// korvel-test: threads
#include "CellOptions.h"
#include "ContactTestHelpers.h"
#include "Draining.h"
#include "DrawnTexts.h"
#include "LayoutChecks.h"
#include "ListWaiting.h"
#include "ReportFailures.h"
#include "SlowedWorkerReads.h"
#include "TestEnvironment.h"
#include "Typing.h"
#include "UrlRecorder.h"
#include "contacts/Contact.h"
#include "contacts/ContactListModel.h"
#include "contacts/ContactListReport.h"
#include "contacts/Phone.h"
#include "core/Buttons.h"
#include "core/SharedFlags.h"
#include "report/ReportDocument.h"
#include "report/ReportLayout.h"
#include "report/ReportPainter.h"
#include "report/ReportPreview.h"
#include "sites/CommandWindows.h"
#include "ui/Fonts.h"

#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>

namespace {

constexpr qint64 BigId = 5'000'000'000;

// A fresh database and the phone book over it.
struct Fixture
{
    // The members are built in the order they are declared (folder, then db, then contacts), so db
    // gets the folder's database path and contacts gets the open db; reordering the field
    // declarations would hand them objects that are not built yet.
    Fixture() : db(folder.databasePath()), contacts(db) {}

    // Adds a contact by name, mobile number and the other listed columns.
    qint64 add(const QString &name, const QString &mobile, const QString &group = {},
               const QString &home = {}, const QString &email = {}, const QString &job = {},
               const QString &address = {}, qint64 id = 0)
    {
        // The brace list fills the record in the table's column order: name, group, mobile, home,
        // one slot left empty, e-mail, another empty slot, job, address. The id is passed on as
        // given, and tests pass BigId to choose a large one.
        return contacts.add({name, group, mobile, home, {}, email, {}, job, address}, id);
    }

    // Adds `count` contacts at once, "contact 1" (mobile "0912 1") the oldest.
    bool addMany(int count)
    {
        // The recursive CTE counts i from 1 up to `count` and inserts one row per i in a single
        // statement. For count 3 it inserts "contact 1"/"0912 1" through "contact 3"/"0912 3", and
        // the newest-first list then shows "contact 3" on top.
        return db.run(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                      u"INSERT INTO Table_Contact (Name, Mobile) "
                      u"SELECT 'contact ' || i, '0912 ' || i FROM n"_s,
                      {count});
    }

    // Shows the phone book without letting anything else happen first: a list that comes from
    // the background has not arrived yet.
    Phone &show()
    {
        // EditFlag is shared state that the editor tests check afterwards (see
        // editorOpensOnTheRowAndTheListFollows), so each window starts with it cleared.
        EditFlag = false;
        // The window has no parent and is owned here. Resetting `window` destroys it, which
        // closingDuringALargeCopyReturnsAtOnce relies on.
        window = std::make_unique<Phone>();
        window->show();
        return *window;
    }
    Phone &open()
    {
        show();
        // A window that does not become active only logs a warning. The test goes on, and its own
        // checks decide the outcome.
        if (!QTest::qWaitForWindowActive(window.get(), PatienceMs))
            qWarning("the phone book did not become active");
        return *window;
    }

    // The names the list shows, top to bottom (every row, fetched).
    QStringList names() const
    {
        ContactListModel *list = window->contactListModel();
        // The list model hands out rows lazily; without fetching everything, rowCount() could
        // count only the first batch and the names would be cut short.
        FetchAll(*list, PatienceMs);
        QStringList shown;
        for (int row = 0; row < list->rowCount(); ++row)
            shown << list->textAt(row, ContactListModel::Name);
        return shown;
    }
    QWidget *child(const QString &name) const { return window->findChild<QWidget *>(name); }
    QString label(const QString &name) const { return window->findChild<QLabel *>(name)->text(); }
    void click(const QString &name) { QTest::mouseClick(child(name), Qt::LeftButton); }
    QPoint rowCentre(int row) const
    {
        // The Name column is used because the ID and Address columns are hidden, so its cell is
        // always on screen for a click.
        return window->VSG->visualRect(window->contactListModel()->index(row, ContactListModel::Name))
            .center();
    }
    void clickRow(int row) { QTest::mouseClick(window->VSG->viewport(), Qt::LeftButton, {}, rowCentre(row)); }
    void search(const QString &text)
    {
        // Clearing first makes the typed text replace the previous search instead of adding to it;
        // waiting afterwards lets the model finish the search before the test reads rows.
        window->Text1->clear();
        typeText(window->Text1, text);
        WaitForSearch(*window->contactListModel(), PatienceMs);
    }

    TestProgramFolder folder;
    TestDatabase db;
    ContactTable contacts;
    // The answerer deals with the modal boxes and dialogs the window opens, using answers queued
    // before the click, and records what it saw. Without a queued answer a modal box would block
    // the test.
    ModalAnswerer answerer;
    // Declared last, so the window is destroyed first, before the answerer, the contact table and
    // the database it reads.
    std::unique_ptr<Phone> window;
};

} // namespace

// Qt Test runs each private slot as one test; a slot ending in _data supplies the named rows that
// its partner reads with QFETCH.
class PhoneTest : public QObject
{
    Q_OBJECT

private slots:
    void opensWithTheListNewestFirst();
    void emptyPhoneBookRefuses_data();
    void emptyPhoneBookRefuses();
    void typingSearches_data();
    void typingSearches();
    void searchWithoutRowsRefuses_data();
    void searchWithoutRowsRefuses();
    void callButtonFollowsTheCurrentRow();
    void clickedRowStaysCurrentWhenTheWholeListArrives_data();
    void clickedRowStaysCurrentWhenTheWholeListArrives();
    void callDialsTheMobileNumber_data();
    void callDialsTheMobileNumber();
    void deleteAsksAndReloads_data();
    void deleteAsksAndReloads();
    void deleteActsOnTheContactAsked_data();
    void deleteActsOnTheContactAsked();
    void editorOpensOnTheRowAndTheListFollows_data();
    void editorOpensOnTheRowAndTheListFollows();
    void addOpensAnEmptyEditor();
    void refreshKeepsTheSearchText();
    void printShowsTheRowsAsListed();
    void printOfAListNotReadWholeIsTold();
    void contactListReportRunsOverPages();
    void contactListReportIsInItsOwnFont();
    void numbersAndMailReadLeftToRight_data();
    void numbersAndMailReadLeftToRight();
    void controlsFitTheWindow();
    void escapeCloses_data();
    void escapeCloses();
    void phoneBookCommandOpensIt();
    void closingDuringALargeCopyReturnsAtOnce();
    void aFailedSearchIsTold_data();
    void aFailedSearchIsTold();
};

void PhoneTest::opensWithTheListNewestFirst()
{
    Fixture f;
    // Ali is added first and fills every listed column, so its group and address can be checked in
    // the last row below.
    f.add(u"Ali"_s, u"0912"_s, u"دوستان"_s, u"021"_s, u"ali@x.example"_s, u"Teacher"_s, u"Tehran"_s);
    f.add(u"Sara"_s, u"0935"_s);
    // Reza's id, BigId, is the largest here, so newest-first ordering puts him on top.
    f.add(u"Reza"_s, u"0901"_s, {}, {}, {}, {}, {}, BigId);
    Phone &window = f.open();

    QCOMPARE(window.objectName(), u"Phone"_s);
    QCOMPARE(window.windowTitle(), u"دفترچه تلفن"_s);
    QCOMPARE(f.label(u"Label16"_s), u"دفترچه تلفن"_s);
    QCOMPARE(f.names(), (QStringList{u"Reza"_s, u"Sara"_s, u"Ali"_s}));
    // The total is filled in later than the rows (the count is read on a worker), so the label is
    // polled instead of read once.
    QTRY_COMPARE(f.label(u"Label4"_s), u"3"_s);
    QCOMPARE(f.label(u"Label3"_s), u"تعداد کل:"_s);
    QCOMPARE(window.focusWidget(), window.Text1);
    // BigId is 5,000,000,000, beyond a 32-bit int's 2,147,483,647, so this shows the ID column
    // keeps the whole 64-bit value.
    QCOMPARE(window.currentText(ContactListModel::ID), u"5000000000"_s);
    QVERIFY(f.child(u"Button_Call"_s)->isEnabled());

    const QStringList captions = {
        u"."_s,     u"نام و نام خانوادگي"_s, u"گروه"_s, u"تلفن همراه"_s, u"تلفن منزل"_s,
        u"ايميل"_s, u"شغل / تخصص"_s,         u"آدرس"_s};
    ContactListModel *list = window.contactListModel();
    for (int column = 0; column < ContactListModel::ColumnCount; ++column) {
        QCOMPARE(list->headerData(column, Qt::Horizontal).toString(), captions.at(column));
        // Only column 0 (ID, captioned ".") and column 7 (Address) are hidden; every other column
        // shows.
        QCOMPARE(window.VSG->isColumnHidden(column), column == 0 || column == 7);
        const auto alignment =
            Qt::Alignment(list->data(list->index(0, column), Qt::TextAlignmentRole).toInt());
        // AlignAbsolute makes AlignRight mean the physical right edge even in a right-to-left
        // layout; only the ID column is centred.
        QCOMPARE(alignment, column == 0 ? Qt::Alignment(Qt::AlignCenter)
                                        : Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    }
    // Row 2 is Ali, the oldest contact, and it holds the group and address given when it was
    // added.
    QCOMPARE(list->textAt(2, ContactListModel::Group), u"دوستان"_s);
    QCOMPARE(list->textAt(2, ContactListModel::Address), u"Tehran"_s);
}

void PhoneTest::emptyPhoneBookRefuses_data()
{
    // Each row names the button to click and the warning text expected when the list has nothing
    // to act on.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");
    QTest::newRow("edit") << u"Button_Edit"_s << u"موردي براي ويرايش وجود ندارد"_s;
    QTest::newRow("delete") << u"Button_Delete"_s << u"موردي براي حذف وجود ندارد"_s;
    QTest::newRow("print") << u"Button_Print"_s << u"موردي براي چاپ وجود ندارد"_s;
}

void PhoneTest::emptyPhoneBookRefuses()
{
    QFETCH(QString, button);
    QFETCH(QString, message);
    Fixture f;
    f.open();
    // With no rows the total reads "0", and the call button is disabled because no current row has
    // a number.
    QTRY_COMPARE(f.label(u"Label4"_s), u"0"_s);
    QVERIFY(!f.child(u"Button_Call"_s)->isEnabled());
    // The answer is queued before the click because the warning is modal and would otherwise block
    // the click.
    f.answerer.answer(QMessageBox::Ok);

    f.click(button);

    // Exactly one box is shown, a warning, and the window stays open after it.
    QCOMPARE(f.answerer.seen().size(), 1);
    QCOMPARE(f.answerer.seen().first().text, message);
    QCOMPARE(f.answerer.seen().first().icon, QMessageBox::Warning);
    QVERIFY(f.window->isVisible());
}

void PhoneTest::typingSearches_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("names");
    // Rows are listed newest first.
    QTest::newRow("Latin in another case") << u"ALI"_s << QStringList{u"Ali Karimi"_s};
    // Here % and _ keep their wildcard meaning: "k%i" matches "Karimi" and "0_12" matches "0912
    // 345".
    QTest::newRow("percent typed by the user") << u"k%i"_s << QStringList{u"Ali Karimi"_s};
    QTest::newRow("underscore typed by the user") << u"0_12"_s << QStringList{u"Ali Karimi"_s};
    // Arabic forms of letters and digits are matched against their Persian forms, and Persian or
    // Arabic-Indic digits against Latin ones: "۰۹۱۲" finds "0912 345", and "٤٤٥" finds the stored
    // "۴۴۵".
    QTest::newRow("Arabic yeh finds Persian text") << u"علي"_s << QStringList{u"علی رضایی"_s};
    QTest::newRow("Arabic kaf finds Persian text") << u"كتاب"_s << QStringList{u"مریم"_s};
    QTest::newRow("Persian digits find Latin ones") << u"۰۹۱۲"_s << QStringList{u"Ali Karimi"_s};
    QTest::newRow("Arabic-Indic digits find Persian ones") << u"٤٤٥"_s << QStringList{u"علی رضایی"_s};
    QTest::newRow("home number") << u"021-88"_s << QStringList{u"مریم"_s};
    QTest::newRow("e-mail") << u"@mail.example"_s << QStringList{u"علی رضایی"_s};
    // The address column is hidden in the grid but still searched; the group column is shown but
    // not searched.
    QTest::newRow("hidden address is searched") << u"Shiraz"_s << QStringList{u"مریم"_s};
    QTest::newRow("group is not searched") << u"همکاران"_s << QStringList{};
    // Blanks are not trimmed: "Ali  " with two trailing blanks matches nothing, while the inner
    // blank of "i K" matches "Ali Karimi".
    QTest::newRow("blanks are matched as typed") << u"Ali  "_s << QStringList{};
    QTest::newRow("inner blank as typed") << u"i K"_s << QStringList{u"Ali Karimi"_s};
    // Quote and comment characters are matched as plain text, so this finds no row instead of all
    // of them.
    QTest::newRow("SQL text is only text") << u"' OR 1=1 --"_s << QStringList{};
    QTest::newRow("nothing") << u"zzz"_s << QStringList{};
}

// The live search as the website list's, on the phone book's columns; the total stays.
void PhoneTest::typingSearches()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, names);
    Fixture f;
    // Ali Karimi's group is the text that the "group is not searched" row types, so a match there
    // would come from the group.
    f.add(u"Ali Karimi"_s, u"0912 345"_s, u"همکاران"_s);
    // The mobile number is stored in Persian digits, so the digit rows search in the other
    // direction too.
    f.add(u"علی رضایی"_s, u"۰۹۳۵ ۴۴۵"_s, {}, {}, u"r@mail.example"_s);
    f.add(u"مریم"_s, u"0901"_s, {}, u"021-88"_s, {}, u"کتابدار"_s, u"Shiraz"_s);
    Phone &window = f.open();

    f.search(typed);

    QCOMPARE(f.names(), names);
    // The total counts the whole phone book, not the rows the search leaves, so it stays 3.
    QTRY_COMPARE(f.label(u"Label4"_s), u"3"_s);
    // Typing leaves the cursor at the end of the typed text, so the search never moves it.
    QCOMPARE(window.Text1->cursorPosition(), typed.size());

    // Clearing the box brings back all three rows.
    window.Text1->clear();
    QCOMPARE(f.names().size(), 3);
}

void PhoneTest::searchWithoutRowsRefuses_data()
{
    // Same buttons and messages as the empty phone book: a search that leaves no rows is refused
    // the same way.
    emptyPhoneBookRefuses_data();
}

void PhoneTest::searchWithoutRowsRefuses()
{
    QFETCH(QString, button);
    QFETCH(QString, message);
    Fixture f;
    f.add(u"Ali"_s, u"0912"_s);
    f.open();
    f.search(u"zzz"_s);
    QVERIFY(!f.child(u"Button_Call"_s)->isEnabled());
    f.answerer.answer(QMessageBox::Ok);

    f.click(button);

    QCOMPARE(f.answerer.seen().size(), 1);
    QCOMPARE(f.answerer.seen().first().text, message);
    // The refused delete leaves the single contact in the table.
    QCOMPARE(f.db.count(u"Table_Contact"_s), 1);
}

void PhoneTest::callButtonFollowsTheCurrentRow()
{
    Fixture f;
    f.add(u"With mobile"_s, u"0912"_s);
    f.add(u"Without mobile"_s, {});
    f.open();
    auto *call = f.child(u"Button_Call"_s);
    QVERIFY(!call->isEnabled()); // the newest row has no mobile number

    f.clickRow(1);
    QVERIFY(call->isEnabled());
    // Text2 shows the mobile number of the current row, which is what the call button dials.
    QCOMPARE(f.window->findChild<QLineEdit *>(u"Text2"_s)->text(), u"0912"_s);
    f.clickRow(0);
    QVERIFY(!call->isEnabled());
    f.clickRow(1);
    QVERIFY(call->isEnabled());

    // A search that leaves no row leaves nothing to call.
    f.search(u"zzz"_s);
    QVERIFY(!call->isEnabled());
}

void PhoneTest::clickedRowStaysCurrentWhenTheWholeListArrives_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("delete") << u"Button_Delete"_s;
    QTest::newRow("edit") << u"Button_Edit"_s;
}

// A large phone book shows its first rows at once and the whole list comes from the
// background. A row clicked before it arrives stays current, and the commands act on it.
void PhoneTest::clickedRowStaysCurrentWhenTheWholeListArrives()
{
    QFETCH(QString, command);
    Fixture f;
    // Enough contacts that the model shows only its first rows at once; the check before the click
    // confirms that the full list is still being read.
    constexpr int Contacts = 20'100;
    QVERIFY(f.addMany(Contacts));
    // show() instead of open(), so no events run before the checks and the background list cannot
    // land first.
    Phone &window = f.show();
    ContactListModel *list = window.contactListModel();
    // The spy is attached before the click so that the finish signal cannot be missed.
    QSignalSpy arrived(list, &LazyListModel::searchFinished);
    QVERIFY(list->isSearching());
    QVERIFY(list->rowCount() < Contacts);

    f.clickRow(5);
    // The list is newest first, so row 5 is contact 20100 − 5 = contact 20095, and its mobile
    // number is "0912 20095".
    const QString clicked = u"contact %1"_s.arg(Contacts - 5);
    QCOMPARE(window.currentText(ContactListModel::Name), clicked);
    QVERIFY(list->isSearching()); // the click came first
    QVERIFY(arrived.wait(PatienceMs));
    QCOMPARE(list->rowCount(), Contacts);
    QCOMPARE(window.currentText(ContactListModel::Name), clicked);
    QCOMPARE(window.findChild<QLineEdit *>(u"Text2"_s)->text(), u"0912 %1"_s.arg(Contacts - 5));
    // The clicked row stays selected as well as current after the whole list replaces the first
    // rows.
    QVERIFY(window.VSG->selectionModel()->isRowSelected(window.VSG->currentIndex().row(), {}));

    // The count started at opening reads on a worker; a delete waits for no reader of it (on a
    // busy machine that read can outlast the engine's busy wait).
    DrainWorkers();
    QString opened;
    if (command == u"Button_Edit"_s) {
        // The editor is rejected, so nothing is saved and the table keeps all 20,100 contacts;
        // only the name it opened on is kept.
        f.answerer.handle([&](QWidget *editor) {
            opened = editor->findChild<QLineEdit *>(u"Text1"_s)->text();
            static_cast<QDialog *>(editor)->reject();
        });
    } else {
        // For delete, Yes is queued for the confirmation question.
        f.answerer.answer(QMessageBox::Yes);
    }
    f.click(command);

    QCOMPARE(f.answerer.seen().size(), 1);
    if (command == u"Button_Edit"_s) {
        QCOMPARE(opened, clicked);
        QCOMPARE(f.db.count(u"Table_Contact"_s), Contacts);
    } else {
        // Both the clicked contact and the newest one (row 0) are looked up. Only the newest
        // should remain, which shows that the delete removed the clicked row and not the top one.
        const QList<QStringList> gone = f.db.rows(u"SELECT Name FROM Table_Contact WHERE Name IN (?, ?)"_s,
                                                  {clicked, u"contact %1"_s.arg(Contacts)});
        QCOMPARE(gone, QList<QStringList>{{u"contact %1"_s.arg(Contacts)}});
    }
}

void PhoneTest::callDialsTheMobileNumber_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<QString>("dialled");
    // The dialled URL drops the blanks and adds "tel:"; with No nothing is dialled, so the
    // recorder reports an empty string.
    QTest::newRow("yes") << QMessageBox::Yes << u"+98 912 000"_s << u"tel:+98912000"_s;
    QTest::newRow("no") << QMessageBox::No << u"+98 912 000"_s << QString();
    // Persian and Arabic-Indic digits are turned into Latin digits before dialling.
    QTest::newRow("Persian digits") << QMessageBox::Yes << u"+۹۸ ۹۱۲ ۰۰۰"_s << u"tel:+98912000"_s;
    QTest::newRow("Arabic-Indic digits") << QMessageBox::Yes << u"٠٩١٢ ٣٤٥"_s << u"tel:0912345"_s;
}

void PhoneTest::callDialsTheMobileNumber()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QString, mobile);
    QFETCH(QString, dialled);
    Fixture f;
    // The recorder exists before the click so that it catches the URL the call opens.
    UrlRecorder recorder;
    f.add(u"Ali"_s, mobile);
    f.open();
    // Clicking row 0 makes the only contact current, which enables the call button.
    f.clickRow(0);
    f.answerer.answer(answer);

    f.click(u"Button_Call"_s);

    QCOMPARE(f.answerer.seen().size(), 1);
    QCOMPARE(f.answerer.seen().first().icon, QMessageBox::Information);
    // Only the start and the end of the question are fixed; the text between them is not checked.
    QVERIFY(f.answerer.seen().first().text.startsWith(
        u"ارتباط تلفني با مخاطب، از طريق مودم ديال آپ امکان پذير است\n"_s));
    QVERIFY(
        f.answerer.seen().first().text.endsWith(u"\n\nآيا تنظيمات را انجام داده و ميخواهيد ادامه دهيد ؟"_s));
    QCOMPARE(recorder.onlyUrl(), dialled);
    // Whatever the answer, focus goes back to the search box.
    QCOMPARE(f.window->focusWidget(), f.window->Text1);
}

void PhoneTest::deleteAsksAndReloads_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("yes") << QMessageBox::Yes;
    QTest::newRow("no") << QMessageBox::No;
}

// Yes or No, the whole list comes back and the search text stays in its box.
void PhoneTest::deleteAsksAndReloads()
{
    QFETCH(QMessageBox::StandardButton, answer);
    Fixture f;
    f.add(u"Ali"_s, u"0912"_s);
    f.add(u"Sara"_s, u"0935"_s);
    f.add(u"Samira"_s, u"0936"_s);
    f.open();
    // "Sa" leaves Samira and Sara. Newest first, Samira is row 0 and Sara row 1.
    f.search(u"Sa"_s);
    f.clickRow(1); // Sara
    f.answerer.answer(answer);

    f.click(u"Button_Delete"_s);

    QCOMPARE(f.answerer.seen().size(), 1);
    QCOMPARE(f.answerer.seen().first().text, u" آيا مي خواهيد اين مخاطب را حذف کنيد ؟"_s);
    QCOMPARE(f.answerer.seen().first().icon, QMessageBox::Warning);
    const bool yes = answer == QMessageBox::Yes;
    // Either answer reloads the whole list, not just the searched rows; with Yes, Sara is gone
    // from it.
    QCOMPARE(f.names(),
             yes ? (QStringList{u"Samira"_s, u"Ali"_s}) : (QStringList{u"Samira"_s, u"Sara"_s, u"Ali"_s}));
    QTRY_COMPARE(f.label(u"Label4"_s), yes ? u"2"_s : u"3"_s);
    // The reload does not clear the search text.
    QCOMPARE(f.window->Text1->text(), u"Sa"_s);
}

void PhoneTest::deleteActsOnTheContactAsked_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QStringList>("told"); // after the question
    // The message expected when the contact chosen at the question is already gone from the table.
    const QString gone = u"اين مخاطب در بانک اطلاعات پيدا نشد؛ شايد حذف شده است."_s;
    QTest::newRow("a search lands") << u"search"_s << QStringList{u"Ali"_s, u"Samira"_s} << QStringList{};
    QTest::newRow("a newer contact is listed above")
        << u"newer"_s << QStringList{u"Ali"_s, u"Samira"_s, u"Nima"_s} << QStringList{};
    QTest::newRow("another program deleted it")
        << u"deleted"_s << QStringList{u"Ali"_s, u"Samira"_s} << QStringList{gone};
}

// The list may be read anew while the question is open (a search or a reload that lands): Yes
// deletes the contact that was chosen when the question came, or, when that one is gone
// already, nothing, and says so.
void PhoneTest::deleteActsOnTheContactAsked()
{
    QFETCH(QString, meanwhile);
    QFETCH(QStringList, left);
    QFETCH(QStringList, told);
    Fixture f;
    f.add(u"Ali"_s, u"0912"_s);
    // Sara's id is kept so that the "deleted" case can remove exactly that record from outside the
    // window.
    const qint64 sara = f.add(u"Sara"_s, u"0935"_s);
    f.add(u"Samira"_s, u"0936"_s);
    Phone &window = f.open();
    f.clickRow(1);
    QCOMPARE(window.currentText(ContactListModel::Name), u"Sara"_s);
    // answerAfter runs the lambda while the question is open and then answers Yes, so the list
    // changes between the question and the delete.
    f.answerer.answerAfter(
        [&] {
            DrainWorkers(); // no count of the list is still reading when the other program writes
            if (meanwhile == u"search"_s) {
                // "i" leaves Samira and Ali, newest first, so row 1 is now Ali rather than Sara;
                // the delete must still remove Sara.
                window.Text1->setText(u"i"_s); // Samira, Ali: the second row is another contact
            } else {
                // Nima is newer and lists above the others after the refresh, pushing Sara from
                // row 1 to row 2.
                if (meanwhile == u"newer"_s)
                    f.add(u"Nima"_s, u"0901"_s);
                else
                    QVERIFY(f.db.run(u"DELETE FROM Table_Contact WHERE ID = ?"_s, {sara}));
                // The refresh reads the list anew, so it no longer holds Sara in the "deleted"
                // case.
                window.Button_Refresh_Click();
            }
            QVERIFY(WaitForSearch(*window.contactListModel(), PatienceMs));
            DrainWorkers();
        },
        QMessageBox::Yes);
    // One Ok is queued for each message expected after the question; none are queued in the cases
    // that tell nothing.
    for (qsizetype i = 0; i < told.size(); ++i)
        f.answerer.answer(QMessageBox::Ok);

    f.click(u"Button_Delete"_s);

    // boxTexts(1) is compared with `told`, the texts expected after the question; the question
    // itself comes first.
    QCOMPARE(f.answerer.boxTexts(1), told);
    QStringList names;
    // The names come straight from the table in the order all() returns them, which here is the
    // order of adding.
    for (const QStringList &row : f.contacts.all())
        names << row.first();
    QCOMPARE(names, left);
}

void PhoneTest::editorOpensOnTheRowAndTheListFollows_data()
{
    QTest::addColumn<bool>("doubleClick");
    QTest::newRow("edit button") << false;
    QTest::newRow("double click") << true;
}

void PhoneTest::editorOpensOnTheRowAndTheListFollows()
{
    QFETCH(bool, doubleClick);
    Fixture f;
    // Both ids are beyond the 32-bit range, so the editor must get the full 64-bit id of the row.
    f.add(u"Ali"_s, u"0912"_s, {}, {}, {}, {}, {}, BigId);
    f.add(u"Sara"_s, u"0935"_s, {}, {}, {}, {}, {}, BigId + 1);
    f.open();
    f.search(u"Ali"_s);
    bool editing = false;
    qint64 id = 0;
    // The handler checks that a Contact editor opened in edit mode, records its id, renames the
    // contact and saves. The queued Ok answers the box that the save brings.
    f.answerer.handle([&](QWidget *opened) {
        auto *editor = qobject_cast<Contact *>(opened);
        QVERIFY(editor);
        editing = editor->isEditing();
        id = editor->recordId();
        editor->findChild<QLineEdit *>(u"Text1"_s)->setText(u"Ali Karimi"_s);
        QTest::mouseClick(editor->findChild<QWidget *>(u"Button_Save"_s), Qt::LeftButton);
    });
    f.answerer.answer(QMessageBox::Ok);

    if (doubleClick)
        QTest::mouseDClick(f.window->VSG->viewport(), Qt::LeftButton, {}, f.rowCentre(0));
    else
        f.click(u"Button_Edit"_s);

    // Two modals are seen: the editor and the box after saving.
    QCOMPARE(f.answerer.seen().size(), 2);
    QVERIFY(editing);
    QCOMPARE(id, BigId);
    // EditFlag was cleared in show() and is false again after the editor closes.
    QVERIFY(!EditFlag);
    // Back from the editor the whole list shows, the search text still in its box.
    QCOMPARE(f.names(), (QStringList{u"Sara"_s, u"Ali Karimi"_s}));
    QCOMPARE(f.window->Text1->text(), u"Ali"_s);
    QCOMPARE(f.window->focusWidget(), f.window->Text1);
}

void PhoneTest::addOpensAnEmptyEditor()
{
    Fixture f;
    f.open();
    bool editing = true;
    f.answerer.handle([&](QWidget *opened) {
        auto *editor = qobject_cast<Contact *>(opened);
        QVERIFY(editor);
        // The editor is parented to the phone book window.
        QCOMPARE(editor->parentWidget(), f.window.get());
        editing = editor->isEditing();
        editor->findChild<QLineEdit *>(u"Text1"_s)->setText(u"New"_s);
        editor->findChild<QLineEdit *>(u"Text3"_s)->setText(u"0999"_s);
        QTest::mouseClick(editor->findChild<QWidget *>(u"Button_Save"_s), Qt::LeftButton);
    });
    f.answerer.answer(QMessageBox::Ok);

    f.click(u"Button_Add"_s);

    // The editor opened through Add is not in edit mode.
    QVERIFY(!editing);
    QCOMPARE(f.names(), QStringList{u"New"_s});
    QTRY_COMPARE(f.label(u"Label4"_s), u"1"_s);
}

void PhoneTest::refreshKeepsTheSearchText()
{
    Fixture f;
    f.add(u"Ali"_s, u"0912"_s);
    f.open();
    f.search(u"Ali"_s);
    // Sara is added after the search, outside the window, so only the refresh can bring her in.
    f.add(u"Sara"_s, u"0935"_s);

    f.click(u"Button_Refresh"_s);

    // The refresh lists the whole table, new row included, even though the box still holds "Ali".
    QCOMPARE(f.names(), (QStringList{u"Sara"_s, u"Ali"_s}));
    QTRY_COMPARE(f.label(u"Label4"_s), u"2"_s);
    QCOMPARE(f.window->Text1->text(), u"Ali"_s);
    QCOMPARE(f.window->focusWidget(), f.window->Text1);
}

// The preview gets the rows the search leaves, in the list's order; afterwards the list is whole.
void PhoneTest::printShowsTheRowsAsListed()
{
    Fixture f;
    f.add(u"Ali"_s, u"0912"_s, u"دوستان"_s, u"021"_s, u"ali@x.example"_s, u"Teacher"_s);
    f.add(u"Sara"_s, u"0935"_s);
    f.add(u"Alireza"_s, u"0901"_s);
    f.open();
    f.search(u"Ali"_s);
    QString name;
    QStringList printedNames;
    QStringList firstRecord;
    f.answerer.handle([&](QWidget *opened) {
        name = opened->objectName();
        auto *preview = qobject_cast<ReportPreview *>(opened);
        // The preview is read only after it reports ready; a preview that is not ready within the
        // wait leaves both lists empty and fails the comparisons below.
        if (preview && QTest::qWaitFor([preview] { return preview->isReady(); }, PatienceMs)) {
            const ReportRecords &records = preview->layout()->records();
            for (int i = 0; i < records.count(); ++i)
                printedNames << records.value(i, u"Name"_s);
            for (const QString &field : records.fieldNames())
                firstRecord << records.value(1, field);
        }
        // Rejecting closes the preview without printing.
        static_cast<QDialog *>(opened)->reject();
    });

    f.click(u"Button_Print"_s);

    QCOMPARE(name, u"Print_Contact_List"_s);
    QCOMPARE(printedNames, (QStringList{u"Alireza"_s, u"Ali"_s}));
    QCOMPARE(firstRecord,
             (QStringList{u"Ali"_s, u"دوستان"_s, u"0912"_s, u"021"_s, u"ali@x.example"_s, u"Teacher"_s}));
    // After printing the list is whole again, while the search text stays.
    QCOMPARE(f.names(), (QStringList{u"Alireza"_s, u"Sara"_s, u"Ali"_s}));
    QCOMPARE(f.window->Text1->text(), u"Ali"_s);
}

// Another program holds the table away while the list is printed: the user is told why, and no
// report of a part of the list (or of none) is shown to be printed or saved.
void PhoneTest::printOfAListNotReadWholeIsTold()
{
    Fixture f;
    f.add(u"Ali"_s, u"0912"_s);
    f.add(u"Sara"_s, u"0935"_s);
    f.open();
    QCOMPARE(f.names().size(), 2);
    QString error;
    // A second, private connection renames the contact table behind the window's back, so the
    // print cannot read it.
    const auto other =
        Connection::openPrivate(f.folder.databasePath(), AppSettings::databasePassword(), &error);
    QVERIFY2(other, qPrintable(error));
    QVERIFY(other->exec(u"ALTER TABLE Table_Contact RENAME TO Table_Away"_s));
    bool pagesShown = false;
    // Three handlers are queued so that any report window the failed print opens is caught and can
    // record whether pages were shown.
    for (int i = 0; i < 3; ++i)
        f.answerer.handle(AnswerAReportThatFails(&pagesShown));

    f.click(u"Button_Print"_s);

    // The failure message may be shown after the click has returned, so the test polls for it.
    QTRY_VERIFY(!f.answerer.boxTexts().isEmpty());
    QVERIFY2(f.answerer.boxTexts().constFirst().startsWith(u"گزارش آماده نشد.\n"_s),
             qPrintable(f.answerer.boxTexts().join(u'|')));
    QVERIFY(!pagesShown);
}

void PhoneTest::contactListReportRunsOverPages()
{
    Fixture f;
    // BEGIN/COMMIT wrap the 150 inserts in one transaction.
    QVERIFY(f.db.connection()->exec(u"BEGIN"_s));
    for (int i = 1; i <= 150; ++i)
        f.add(u"مخاطب %1"_s.arg(i), u"0912%1"_s.arg(i, 4, 10, QLatin1Char('0')));
    QVERIFY(f.db.connection()->exec(u"COMMIT"_s));
    f.open();

    // The report is built straight from the model's rows through ContactListReportSource, without
    // the print button; read() must succeed for value() to hold the rows.
    const ReportDocument document(PrintContactListDesign(),
                                  ContactListReportSource(*f.window->contactListModel()).read().value());
    QCOMPARE(document.records().count(), 150);
    const ReportLayout layout = document.layOut(document.defaultPageLayout());
    QVERIFY2(layout.pageCount() >= 3, qPrintable(QString::number(layout.pageCount())));

    const QString pages = QString::number(layout.pageCount());
    int detailLines = 0;
    for (int page = 0; page < layout.pageCount(); ++page) {
        QStringList header;
        QStringList footer;
        // Each page is checked for its own header captions and page footer, every detail Name line
        // is counted, and a report-header item may appear only on page 0.
        for (const PlacedItem &item : layout.itemsOn(page)) {
            if (item.section == ReportSectionKind::PageHeader)
                header << item.text;
            else if (item.section == ReportSectionKind::PageFooter)
                footer << item.text;
            else if (item.section == ReportSectionKind::Detail && item.item->text == u"Name"_s)
                ++detailLines;
            else if (item.section == ReportSectionKind::ReportHeader)
                QCOMPARE(page, 0);
        }
        QCOMPARE(header, (QStringList{u"نام و نام خانوادگي"_s, u"گروه"_s, u"تلفن همراه"_s, u"تلفن منزل"_s,
                                      u"ايميل"_s, u"شغل / تخصص"_s}));
        // The footer reads as four items: a word, this page's number, a word, and the total page
        // count.
        QCOMPARE(footer, (QStringList{u"صفحه"_s, QString::number(page + 1), u"از"_s, pages}));
    }
    // All 150 rows are laid out exactly once across the pages.
    QCOMPARE(detailLines, 150);
    // Newest first, as the list shows them.
    QCOMPARE(layout.itemsOn(0).size() > 0, true);
    // Record 0 is the newest contact, number 150, matching the list order.
    QCOMPARE(document.records().value(0, u"Name"_s), u"مخاطب 150"_s);
}

// Arial 8.25 points, through its free stand-in, whose digits are the digits stored: every
// text of the report, the title and the page numbers too.
void PhoneTest::contactListReportIsInItsOwnFont()
{
    // The substitutions map the requested family to the font that is actually installed, which
    // QFontInfo reports below.
    InstallFontSubstitutions();
    ReportRecords records({u"Name"_s, u"Group"_s, u"Mobile"_s, u"Home"_s, u"Email"_s, u"Job"_s});
    records.append({u"علي"_s, u"دوستان"_s, u"09121234567"_s, u"021555"_s, u"ali@x.example"_s, u"معلم"_s});
    const ReportDocument document(PrintContactListDesign(), records);
    const ReportLayout layout = document.layOut(document.defaultPageLayout());
    // DrawnTexts records each text drawn on it together with its font; the page is as tall as the
    // layout's body.
    DrawnTexts page(QSize(11000, layout.pageBodyHeight()));
    {
        QPainter painter(&page);
        PaintReportPage(painter, layout, 0);
    }
    // At least 16 texts: the title, six captions, six values and the page footer.
    QVERIFY(page.texts().size() >= 16); // title, six captions, six values, the page footer
    for (const DrawnTexts::Text &text : page.texts()) {
        QCOMPARE(text.font.family(), u"Arial"_s);
        // 8.25 points × 20 twips per point = 165.
        QCOMPARE(text.font.pixelSize(), 165); // 8.25 points in twips
        QCOMPARE(QFontInfo(text.font).family(), PersianTextFamily());
    }
}

void PhoneTest::numbersAndMailReadLeftToRight_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("address");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    const QString persianAddress = u"تهران، خيابان آزادي ۱۲"_s;
    QTest::newRow("name") << int(ContactListModel::Name) << persianAddress << Qt::RightToLeft;
    QTest::newRow("group") << int(ContactListModel::Group) << persianAddress << Qt::RightToLeft;
    QTest::newRow("mobile") << int(ContactListModel::Mobile) << persianAddress << Qt::LeftToRight;
    QTest::newRow("home") << int(ContactListModel::Home) << persianAddress << Qt::LeftToRight;
    QTest::newRow("e-mail") << int(ContactListModel::Email) << persianAddress << Qt::LeftToRight;
    QTest::newRow("job") << int(ContactListModel::Job) << persianAddress << Qt::RightToLeft;
    QTest::newRow("address in Persian")
        << int(ContactListModel::Address) << persianAddress << Qt::RightToLeft;
    QTest::newRow("address in Latin letters")
        << int(ContactListModel::Address) << u"12 Main Street, Leeds"_s << Qt::LeftToRight;
}

// "+98 912 555 6677" reads as stored, its groups in their order, inside the right-to-left grid;
// an address reads as its own first letter does.
void PhoneTest::numbersAndMailReadLeftToRight()
{
    QFETCH(int, column);
    QFETCH(QString, address);
    QFETCH(Qt::LayoutDirection, direction);
    Fixture f;
    f.add(u"علی"_s, u"+98 912 555 6677"_s, u"دوستان"_s, u"021 8888"_s, u"ali@mail.example"_s, u"معلم"_s,
          address);
    Phone &window = f.open();

    // The grid draws through a DirectionalItemDelegate, which gives each cell its own text
    // direction.
    QVERIFY(qobject_cast<DirectionalItemDelegate *>(window.VSG->itemDelegate()));
    // Phone numbers and e-mail read left to right; names, group and job read right to left; the
    // address follows its first letter.
    QCOMPARE(CellOptions().of(window.contactListModel()->index(0, column)).direction, direction);
}

namespace {

// The columns of `widget`'s drawing that hold any ink, in its parent's coordinates.
std::pair<int, int> inkColumns(QWidget *widget)
{
    // The pixel at (0, 0) is taken as the background. A widget with no ink returns left = width
    // and right = −1, both shifted by the widget's x.
    const QImage drawn = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb ground = drawn.pixel(0, 0);
    int left = drawn.width();
    int right = -1;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixel(x, y) != ground) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {widget->x() + left, widget->x() + right};
}

// The columns of a button's drawing where `kind` of pixel shows.
QList<int> columnsWhere(QWidget *button, const std::function<bool(QColor)> &kind)
{
    const QImage drawn = button->grab().toImage();
    QList<int> columns;
    // The image is scanned column by column, and the break stops after the first matching pixel,
    // so each column is listed once and in ascending order.
    for (int x = 0; x < drawn.width(); ++x)
        for (int y = 0; y < drawn.height(); ++y)
            if (kind(drawn.pixelColor(x, y))) {
                columns << x;
                break;
            }
    return columns;
}

bool isWhite(QColor c)
{
    // White here means all three channels above 220.
    return c.red() > 220 && c.green() > 220 && c.blue() > 220;
}

bool isGreen(QColor c)
{
    // Green means green exceeds red by more than 40 and blue by more than 20.
    return c.green() > c.red() + 40 && c.green() > c.blue() + 20;
}

} // namespace

void PhoneTest::controlsFitTheWindow()
{
    Fixture f;
    // Sixty rows are more than the grid shows, so the vertical scroll bar appears for the width
    // check below.
    QVERIFY(f.addMany(60)); // more rows than the grid shows at once
    Phone &window = f.open();
    QVERIFY(QTest::qWaitForWindowExposed(&window, PatienceMs));

    auto *group = window.findChild<QGroupBox *>(u"AeroGroupBox1"_s);
    // The controls in the group box all lie within its frame, and none overlap.
    QCOMPARE(ControlsOffTheirFrame(group), QStringList());
    QCOMPARE(OverlappingControls(group), QStringList());

    // The count stands right beside its caption.
    QTRY_COMPARE(f.label(u"Label4"_s), u"60"_s);
    const auto [captionLeft, captionRight] = inkColumns(f.child(u"Label3"_s));
    const auto [countLeft, countRight] = inkColumns(f.child(u"Label4"_s));
    // In the right-to-left layout the count's ink ends left of the caption's ink, with no more
    // than 10 pixels between them.
    QVERIFY2(countRight < captionLeft && captionLeft - countRight <= 10,
             qPrintable(u"count ends at %1, caption begins at %2"_s.arg(countRight).arg(captionLeft)));

    // Every shown column fits beside the vertical scroll bar, in its designed proportion.
    QTableView *grid = window.VSG;
    QVERIFY(grid->verticalScrollBar()->isVisible());
    QVERIFY(!grid->horizontalScrollBar()->isVisible());
    // Designed widths by column; hidden columns 0 and 7 have 0 and are skipped by the loop.
    const QList<int> designed = {0, 164, 110, 113, 105, 178, 159, 0};
    int shown = 0;
    for (int column = 0; column < ContactListModel::ColumnCount; ++column) {
        if (grid->isColumnHidden(column))
            continue;
        shown += grid->columnWidth(column);
        // Each width may differ from its design by a twentieth, rounded down: for 164 that is 164
        // / 20 = 8, so 156 to 172 passes.
        QVERIFY2(qAbs(grid->columnWidth(column) - designed.at(column)) <= designed.at(column) / 20,
                 qPrintable(u"column %1 is %2 wide"_s.arg(column).arg(grid->columnWidth(column))));
    }
    // The shown columns together fit inside the viewport, which already leaves room for the scroll
    // bar, so no horizontal scroll bar is needed.
    QVERIFY2(shown <= grid->viewport()->width(),
             qPrintable(u"%1 of columns in %2"_s.arg(shown).arg(grid->viewport()->width())));

    // The call button's picture stands right of its caption; Refresh shows a picture alone.
    QWidget *call = f.child(u"Button_Call"_s);
    const QList<int> caption = columnsWhere(call, isWhite);
    const QList<int> picture = columnsWhere(call, isGreen);
    QVERIFY(!caption.isEmpty() && !picture.isEmpty());
    // The picture's first green column lies right of the caption's last white column.
    QVERIFY2(picture.first() > caption.last(),
             qPrintable(u"picture from %1, caption to %2"_s.arg(picture.first()).arg(caption.last())));
    QWidget *refresh = f.child(u"Button_Refresh"_s);
    QCOMPARE(ButtonCaption(refresh), QString());
    // Refresh has no caption text, yet at least eight columns hold white pixels, from its picture.
    QVERIFY(columnsWhere(refresh, isWhite).size() >= 8);
}

void PhoneTest::escapeCloses_data()
{
    QTest::addColumn<QString>("from");
    QTest::newRow("search box") << u"Text1"_s;
    QTest::newRow("list") << u"VSG"_s;
}

void PhoneTest::escapeCloses()
{
    QFETCH(QString, from);
    Fixture f;
    f.add(u"Ali"_s, u"0912"_s);
    f.open();
    QWidget *control = f.child(from);
    // Escape is sent to the control that has the focus, once from the search box and once from the
    // grid.
    control->setFocus();

    QTest::keyClick(control, Qt::Key_Escape);

    // Escape hides the window without asking anything first.
    QVERIFY(!f.window->isVisible());
    QCOMPARE(f.answerer.seen().size(), 0);
}

void PhoneTest::phoneBookCommandOpensIt()
{
    Fixture f;
    // A shown owner widget, so the check can see that the phone book opens as its child.
    QWidget owner;
    owner.show();
    QString name;
    QWidget *parent = nullptr;
    f.answerer.handle([&](QWidget *opened) {
        name = opened->objectName();
        parent = opened->parentWidget();
        static_cast<QDialog *>(opened)->reject();
    });

    // The answerer closes the opened window after recording its name and parent.
    ShowPhoneBook(&owner);

    QCOMPARE(name, u"Phone"_s);
    QCOMPARE(parent, &owner);
}

// A phone book too large to search at once makes its search copy on a worker; closing the
// window then neither waits for the worker to finish the copy nor lets it read on.
void PhoneTest::closingDuringALargeCopyReturnsAtOnce()
{
    Fixture f;
    // Thirty thousand rows, enough for the search copy to be made on a worker.
    QVERIFY(
        f.db.run(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30000) "
                 u"INSERT INTO Table_Contact (Name, Mobile) SELECT 'contact ' || i, '0912' || i FROM n"_s));
    // SlowedWorkerReads slows the worker's reads on this connection and counts them, so a read of
    // the whole table takes long enough to be measured.
    SlowedWorkerReads slowed(f.db.connection());
    // The copy reads fewer columns than this, so it takes fewer calls.
    const int wholeRead = slowed.callsToRead(u"SELECT * FROM Table_Contact ORDER BY ID DESC"_s);
    // The connection's reference count before the window opens; the worker adds its own reference
    // while it copies.
    const long heldByTheTest = f.db.connection().use_count();

    f.open();
    QTRY_VERIFY(slowed.workerCalls() > 0); // the copy is being read
    // Destroying the window closes it while the copy is still being read.
    f.window.reset();
    const int readWhenClosed = slowed.workerCalls();
    // Fewer than half the calls of a whole read had happened, so destroying the window did not
    // wait for the copy to finish.
    QVERIFY2(readWhenClosed < wholeRead / 2, "closing the window waited for the copy");

    // The count falls back to the baseline once the worker releases the database.
    QTRY_COMPARE(f.db.connection().use_count(), heldByTheTest); // the worker let go of the database
    const int readAfterClosing = slowed.workerCalls() - readWhenClosed;
    // After closing, the worker makes fewer calls than a tenth of a whole read.
    QVERIFY2(readAfterClosing < wholeRead / 10,
             qPrintable(u"%1 of %2"_s.arg(readAfterClosing).arg(wholeRead)));
}

// A search that cannot read the table, at once or in the background, is told with a Persian
// cause, and the list keeps the rows it showed.
void PhoneTest::aFailedSearchIsTold_data()
{
    QTest::addColumn<bool>("background");
    QTest::newRow("at once") << false;
    QTest::newRow("in the background") << true;
}

void PhoneTest::aFailedSearchIsTold()
{
    QFETCH(bool, background);
    Fixture f;
    f.add(u"Ali"_s, u"0912"_s);
    f.add(u"Sara"_s, u"0935"_s);
    Phone &window = f.open();
    // The row count from which searching goes to the background: 0 sends this two-row search
    // there, and 1000 keeps it at once.
    window.contactListModel()->setBackgroundFrom(background ? 0 : 1000);
    QCOMPARE(f.names().size(), 2);
    // Another program takes the table away.
    QString error;
    const auto other =
        Connection::openPrivate(f.folder.databasePath(), AppSettings::databasePassword(), &error);
    QVERIFY2(other, qPrintable(error));
    // Renaming the table from another connection makes the next search fail.
    QVERIFY(other->exec(u"ALTER TABLE Table_Contact RENAME TO Table_Gone"_s));

    f.answerer.answer(QMessageBox::Ok);
    // Typing a single letter starts the search that fails.
    typeText(window.Text1, u"a"_s);
    QTRY_COMPARE(f.answerer.seen().size(), 1);
    const QString told = f.answerer.seen().constFirst().text;
    QVERIFY2(told.startsWith(u"ليست خوانده نشد.\n"_s), qPrintable(told));
    // Apart from the database file name, the message holds no Latin letter, so the cause is given
    // in Persian.
    QVERIFY2(!QString(told).remove(u"KVDB.mdb"_s).contains(QRegularExpression(u"[A-Za-z]"_s)),
             qPrintable(told));
    // The failed search leaves the two rows that were shown.
    QCOMPARE(window.contactListModel()->rowCount(), 2);
}

// KORVEL_TEST_MAIN supplies the program's entry point for PhoneTest, and the included moc file
// holds the Q_OBJECT code for the class.
KORVEL_TEST_MAIN(PhoneTest)
#include "tst_Phone.moc"

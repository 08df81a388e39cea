/*
 * Tests for the website editor window (Site), run through a fixture. Each test seeds Table_Site
 * and Table_Category in a fresh database and opens the editor on a new or an existing record. It
 * then fills the fifteen boxes with type(), presses buttons with click(), and checks the message
 * boxes the answerer saw, the window's visibility and result, and the rows read back with site()
 * or sites(). Box k belongs to column k of AllColumns: box 3 is a combo box, box 15 a plain-text
 * edit and the rest are line edits. The answerer's reply is queued before the action that raises
 * the box.
 */
#include "EditorFixture.h"
#include "ModalAnswerer.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "TestProgramFolder.h"
#include "TestVault.h"
#include "UrlRecorder.h"
#include "core/SharedFlags.h"
#include "settings/SettingsStore.h"
#include "sites/Site.h"
#include "ui/ReadingOrder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace {

// Expected text of the warning shown when a required box is empty; it is compared exactly, so its
// leading space counts.
const QString RequiredText = u" لطفاً فيلدهاي ستاره دار را وارد کنيد"_s;
// Expected text of the duplicate-address warning, compared exactly with its trailing space.
const QString DuplicateText = u"آدرس اين سايت قبلاً ثبت شده است "_s;
// The order matches the box numbers: Onvan is box 1, Address box 2, Mozoo box 3, down to Tozihat
// as box 15. addSite binds values in this order, and site() and sites() return columns in it.
const QString AllColumns = u"Onvan, Address, Mozoo, Email, Modir, Mobile, User, Pass, Telegram, Instagram, "
                           u"Facebook, Twitter, Linkedin, Rss, Tozihat"_s;
// Larger than 2^32 (4,294,967,296), so an edit of this record only finds and rewrites it if the ID
// is carried as 64 bits.
constexpr qint64 BigId = 5'000'000'000;

// Gives one text per column, e.g. prefix "stored " gives "stored 1" to "stored 15", so each stored
// value names the box it belongs to.
QStringList numbered(const QString &prefix)
{
    QStringList texts;
    for (int k = 1; k <= 15; ++k)
        texts << prefix + QString::number(k);
    return texts;
}

// A fresh database and the website editor over it.
struct Fixture : EditorFixture<Site>
{
    TestVault vault; // as while the user is signed in

    // Written before open(), so the window reads the hide setting when it is built; roundTrip uses
    // it to hide boxes 11 to 14.
    explicit Fixture(bool hide = false)
    {
        WriteSetting(u"kvsf"_s, u"SettingForm"_s, u"hide"_s, hide ? u"1"_s : u"0"_s);
    }

    // Inserts one row and returns its ID. The literal "<null>" becomes an SQL NULL, so a test can
    // store NULL columns. With id 0 the database picks the ID; otherwise the given id is bound in
    // front of the values.
    qint64 addSite(const QStringList &texts, qint64 id = 0)
    {
        QVariantList values;
        for (const QString &text : texts)
            values << (text == u"<null>"_s ? QVariant() : QVariant(text));
        if (id == 0) {
            db.run(u"INSERT INTO Table_Site ("_s + AllColumns + u") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"_s,
                   values);
            // max(ID) is the row just added as long as no row with a larger explicit ID was
            // inserted first.
            return db.rows(u"SELECT max(ID) FROM Table_Site"_s).first().first().toLongLong();
        }
        db.run(u"INSERT INTO Table_Site (ID, "_s + AllColumns +
                   u") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"_s,
               QVariantList{id} + values);
        return id;
    }
    // A stored account as the user reads it: the password opened with the signed-in key.
    static QStringList opened(QStringList row)
    {
        // Rows too short to reach the password column are returned unchanged, so an empty row is
        // never indexed past its end.
        if (row.size() > SiteRecords::Password)
            row[SiteRecords::Password] = TestVault::shown(row.at(SiteRecords::Password));
        return row;
    }
    QStringList site(qint64 id)
    {
        const auto rows = db.rows(u"SELECT "_s + AllColumns + u" FROM Table_Site WHERE ID = ?"_s, {id});
        // An ID with no row gives an empty list, which tests can compare against instead of
        // failing on first().
        return rows.isEmpty() ? QStringList() : opened(rows.first());
    }
    QList<QStringList> sites()
    {
        // Ordered by ID so comparisons with a list of expected rows do not depend on the order the
        // database returns.
        QList<QStringList> rows = db.rows(u"SELECT "_s + AllColumns + u" FROM Table_Site ORDER BY ID"_s);
        for (QStringList &row : rows)
            row = opened(row);
        return rows;
    }

    QLineEdit *box(int k) const { return window->findChild<QLineEdit *>(u"Text"_s + QString::number(k)); }
    QComboBox *category() const { return window->findChild<QComboBox *>(u"Text3"_s); }
    QPlainTextEdit *notes() const { return window->findChild<QPlainTextEdit *>(u"Text15"_s); }

    // What the boxes show, in column order.
    QStringList shown() const
    {
        QStringList texts;
        for (int k = 1; k <= 15; ++k)
            texts << (k == 3 ? category()->currentText() : k == 15 ? notes()->toPlainText() : box(k)->text());
        return texts;
    }
    // Sets text directly rather than through key presses; feedFollowsAddress and
    // caretGoesToTheEndOnFocus use real key clicks where typing and focus behaviour matter.
    void type(int k, const QString &text)
    {
        if (k == 3)
            category()->setCurrentText(text);
        else if (k == 15)
            notes()->setPlainText(text);
        else
            box(k)->setText(text);
    }
};

} // namespace

// Each slot builds its own Fixture, so no database, setting or window carries over between tests.
class SiteTest : public QObject
{
    Q_OBJECT

private slots:
    void designState();
    void requiredFields_data();
    void requiredFields();
    void duplicateAddress_data();
    void duplicateAddress();
    void roundTrip_data();
    void roundTrip();
    void nullColumnsLeaveDesignContents();
    void runsModallyForItsOwner();
    void categoryEditorReturnKeepsInputAndMode_data();
    void categoryEditorReturnKeepsInputAndMode();
    void links_data();
    void links();
    void failedWriteIsToldAndKeepsWindow_data();
    void failedWriteIsToldAndKeepsWindow();
    void missingRecordIsToldAndNeverWritten();
    void anEditorWithoutItsDatabaseTellsAndCloses();
    void vanishedRecordIsNotWrittenAgain();
    void closingWritesNothing_data();
    void closingWritesNothing();
    void feedFollowsAddress();
    void caretGoesToTheEndOnFocus();
    void passwordRevealAndHint();
};

void SiteTest::designState()
{
    Fixture f;
    QVERIFY(f.open());
    QCOMPARE(f.window->windowTitle(), u"سايت جديد"_s);
    QCOMPARE(f.box(2)->text(), u"http://"_s);
    QCOMPARE(f.box(14)->text(), QString());
    QCOMPARE(f.box(8)->echoMode(), QLineEdit::Password);
    QCOMPARE(f.window->focusWidget(), f.box(1));
    // The labels of the three required fields, and only those, carry a star.
    for (const QString &label : {u"Label1"_s, u"Label2"_s, u"Label4"_s})
        QVERIFY2(f.window->findChild<QLabel *>(label)->text().contains(u'*'), qPrintable(label));
    for (int n : {3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15})
        QVERIFY(!f.window->findChild<QLabel *>(u"Label"_s + QString::number(n))->text().contains(u'*'));
}

void SiteTest::requiredFields_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("category");
    QTest::addColumn<bool>("refused");

    QTest::newRow("empty title") << QString() << u"http://a.example"_s << u"News"_s << true;
    QTest::newRow("empty address") << u"Site"_s << QString() << u"News"_s << true;
    QTest::newRow("empty category") << u"Site"_s << u"http://a.example"_s << QString() << true;
    QTest::newRow("title of blanks passes") << u"   "_s << u"http://a.example"_s << u"News"_s << false;
    QTest::newRow("design address passes") << u"Site"_s << u"http://"_s << u"News"_s << false;
}

void SiteTest::requiredFields()
{
    QFETCH(QString, title);
    QFETCH(QString, address);
    QFETCH(QString, category);
    QFETCH(bool, refused);
    Fixture f;
    QVERIFY(f.open());
    f.type(1, title);
    f.type(2, address);
    f.type(3, category);
    // Ok is queued as the reply to the single box the save raises.
    f.answerer.answer(QMessageBox::Ok);

    f.click(u"Button_Save"_s);

    // Both outcomes raise exactly one box, untitled and right-aligned; only its text and icon, and
    // what happens to the window and table, differ.
    QCOMPARE(f.answerer.seen().size(), 1);
    const ModalAnswerer::SeenBox box = f.answerer.seen().first();
    QCOMPARE(box.title, QString());
    QVERIFY(box.textAlignment & Qt::AlignRight);
    if (refused) {
        QCOMPARE(box.text, RequiredText);
        QCOMPARE(box.icon, QMessageBox::Warning);
        QVERIFY(f.window->isVisible());
        QCOMPARE(f.db.count(u"Table_Site"_s), 0);
    } else {
        QCOMPARE(box.text, u"سايت "_s + StoredTextRun(title) + u" ثبت شد"_s);
        QCOMPARE(box.icon, QMessageBox::Information);
        QVERIFY(!f.window->isVisible());
        // Saving accepts the dialog, so a caller's exec() sees Accepted.
        QCOMPARE(f.window->result(), int(QDialog::Accepted));
        QCOMPARE(f.sites().size(), 1);
        // Only the first three columns are checked; the title is stored trimmed, e.g. "   " is
        // stored as an empty string.
        QCOMPARE(f.sites().first().mid(0, 3), QStringList({title.trimmed(), address, category}));
    }
}

// Address matching ignores surrounding spaces but not letter case. When editing, giving the edited
// record another record's address is accepted.
void SiteTest::duplicateAddress_data()
{
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("refused");

    QTest::newRow("same address") << false << u"http://news.example"_s << true;
    QTest::newRow("same once trimmed") << false << u"  http://news.example "_s << true;
    QTest::newRow("other letter case") << false << u"http://NEWS.example"_s << false;
    QTest::newRow("editing to another's address") << true << u"http://news.example"_s << false;
}

void SiteTest::duplicateAddress()
{
    QFETCH(bool, editing);
    QFETCH(QString, address);
    QFETCH(bool, refused);
    Fixture f;
    const qint64 news = f.addSite({u"News"_s, u"http://news.example"_s, u"Daily"_s});
    const qint64 other = f.addSite({u"Other"_s, u"http://other.example"_s, u"Daily"_s});
    // editing chooses between a new record and the record other.
    QVERIFY(f.open(editing, other));
    f.type(1, u"Mine"_s);
    f.type(2, address);
    f.type(3, u"Daily"_s);
    f.answerer.answer(QMessageBox::Ok);

    f.click(u"Button_Save"_s);

    QCOMPARE(f.answerer.seen().size(), 1);
    if (refused) {
        QCOMPARE(f.answerer.seen().first().text, DuplicateText);
        QCOMPARE(f.answerer.seen().first().icon, QMessageBox::Warning);
        QVERIFY(f.window->isVisible());
        QCOMPARE(f.window->focusWidget(), f.box(2));
        // On refusal the address box has focus with its whole text selected, the surrounding
        // spaces included in the trimmed case.
        QCOMPARE(f.box(2)->selectedText(), address);
        // The window becoming active again keeps the selection.
        QFocusEvent reactivated(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(f.box(2), &reactivated);
        QCOMPARE(f.box(2)->selectedText(), address);
        QCOMPARE(f.db.count(u"Table_Site"_s), 2);
    } else {
        QVERIFY(!f.window->isVisible());
        // An edit rewrites other in place and leaves two rows; an add makes a third.
        QCOMPARE(f.db.count(u"Table_Site"_s), editing ? 2 : 3);
        const auto stored =
            f.db.rows(u"SELECT ID FROM Table_Site WHERE Onvan = 'Mine' AND Address = ?"_s, {address});
        QCOMPARE(stored.size(), 1);
        if (editing)
            QCOMPARE(stored.first().first().toLongLong(), other);
    }
    // Whatever the outcome, the first record keeps its title and address.
    QCOMPARE(f.site(news).mid(0, 2), QStringList({u"News"_s, u"http://news.example"_s}));
}

void SiteTest::roundTrip_data()
{
    QTest::addColumn<bool>("editing");
    QTest::addColumn<bool>("hide");

    // Add and edit, each with the social rows shown and hidden.
    QTest::newRow("add") << false << false;
    QTest::newRow("add, social rows hidden") << false << true;
    QTest::newRow("edit") << true << false;
    QTest::newRow("edit, social rows hidden") << true << true;
}

// Every box reaches its own column, trimmed; hidden boxes keep taking part.
void SiteTest::roundTrip()
{
    QFETCH(bool, editing);
    QFETCH(bool, hide);
    Fixture f(hide);
    const QStringList stored = numbered(u"stored "_s);
    // The edited record has BigId; a new record gets its ID from the database.
    const qint64 id = editing ? f.addSite(stored, BigId) : 0;
    // The trimmed form of what box 3 will be given, so the category exists in the table the combo
    // lists.
    f.db.run(u"INSERT INTO Table_Category (Category) VALUES ('typed 3')"_s);
    QVERIFY(f.open(editing, id));

    const QList<int> hiddenBoxes = {11, 12, 13, 14};
    for (int k : hiddenBoxes)
        QCOMPARE(f.box(k)->isVisible(), !hide);
    // Hiding boxes 11 to 14 moves the notes' top from 240 to 176 while its bottom stays at 328
    // (240 + 89 − 1). The notes box grows from 89 to 153 pixels high into the freed space.
    QCOMPARE(f.notes()->geometry().top(), hide ? 176 : 240);
    QCOMPARE(f.notes()->geometry().bottom(), 240 + 89 - 1);

    // An add starts from fifteen empty columns; an edit starts from the stored row.
    QStringList expected(15);
    if (editing) {
        // Loaded as stored, the stored feed address in place of the derived one.
        QCOMPARE(f.shown(), stored);
        QCOMPARE(f.window->windowTitle(), u"ويرايش سايت"_s);
        QCOMPARE(f.window->findChild<QLabel *>(u"Label16"_s)->text(), u"ويرايش سايت"_s);
        expected = stored;
    }
    const QStringList typed = numbered(u"  typed "_s);
    // Every visible box gets "  typed k", stored as "typed k". Hidden boxes are skipped, so their
    // columns keep what was loaded, which is empty for an add.
    for (int k = 1; k <= 15; ++k) {
        if (hide && hiddenBoxes.contains(k))
            continue;
        f.type(k, typed.at(k - 1));
        expected[k - 1] = typed.at(k - 1).trimmed();
    }
    // Hidden, the feed follows the changed address and the other hidden columns stay as loaded.
    if (hide)
        expected[13] = QString(typed.at(1) + u"/rss.xml"_s).trimmed();
    f.answerer.answer(QMessageBox::Ok);

    f.click(u"Button_Save"_s);

    QCOMPARE(f.answerer.seen().size(), 1);
    // An edit and an add have different messages, both built around the typed title passed through
    // StoredTextRun.
    QCOMPARE(f.answerer.seen().first().text,
             editing ? u" اطلاعات سايت "_s + StoredTextRun(typed.first()) + u" به روز شد"_s
                     : u"سايت "_s + StoredTextRun(typed.first()) + u" ثبت شد"_s);
    QCOMPARE(f.answerer.seen().first().icon, QMessageBox::Information);
    QVERIFY(!f.window->isVisible());
    // EditFlag is false once the editor has saved and closed.
    QVERIFY(!EditFlag);
    QCOMPARE(f.sites().size(), 1);
    // There is one row for both an add and an edit, so the edit rewrote BigId rather than adding a
    // row beside it.
    QCOMPARE(f.sites().first(), expected);
    if (editing)
        QCOMPARE(f.site(BigId), expected);
}

void SiteTest::nullColumnsLeaveDesignContents()
{
    Fixture f;
    QStringList texts(15, u"<null>"_s);
    texts[0] = u"Only a title"_s;
    const qint64 id = f.addSite(texts);
    QVERIFY(f.open(true, id));
    QCOMPARE(f.shown(), QStringList({u"Only a title"_s, u"http://"_s}) + QStringList(13, QString()));
}

// Builds the editor directly with an owner instead of through the fixture. It is driven from a
// zero-delay timer, which only fires once exec() runs its event loop, so the checks and clicks
// happen while the dialog is modal.
void SiteTest::runsModallyForItsOwner()
{
    Fixture f;
    QWidget owner;
    owner.show();
    EditFlag = false;
    Site window(&owner);
    QCOMPARE(window.parentWidget(), &owner);
    QTimer::singleShot(0, &window, [&] {
        QVERIFY(window.isModal() || QApplication::activeModalWidget() == &window);
        window.findChild<QLineEdit *>(u"Text1"_s)->setText(u"Modal"_s);
        window.findChild<QComboBox *>(u"Text3"_s)->setCurrentText(u"News"_s);
        QTest::mouseClick(window.findChild<QWidget *>(u"Button_Save"_s), Qt::LeftButton);
    });
    f.answerer.answer(QMessageBox::Ok);

    // The save ends exec() with Accepted, and the record is already written when it returns.
    QCOMPARE(window.exec(), int(QDialog::Accepted));
    QCOMPARE(f.sites().size(), 1);
    QCOMPARE(f.sites().first().first(), u"Modal"_s);
}

void SiteTest::categoryEditorReturnKeepsInputAndMode_data()
{
    QTest::addColumn<bool>("editing");
    QTest::newRow("add") << false;
    QTest::newRow("edit") << true;
}

// Button_Add1 opens the category editor. The handler adds Sport, saves it and then rejects the
// editor. Afterwards the combo lists Sport with its current text cleared, every other box keeps
// what was typed, and the window stays in the same mode on the same record.
void SiteTest::categoryEditorReturnKeepsInputAndMode()
{
    QFETCH(bool, editing);
    Fixture f;
    f.db.run(u"INSERT INTO Table_Category (Category) VALUES ('News')"_s);
    const qint64 first = f.addSite(numbered(u"first "_s));
    const qint64 id = editing ? f.addSite(numbered(u"second "_s)) : 0;
    QVERIFY(f.open(editing, id));
    // Exactly one category is listed, so going from 1 to 2 shows a single addition.
    QCOMPARE(f.category()->count(), 1);
    f.type(1, u"Title"_s);
    f.type(2, u"http://typed.example"_s);
    f.type(3, u"News"_s);
    f.type(15, u"Notes"_s);
    const QStringList before = f.shown();

    f.answerer.handle([](QWidget *editor) {
        QCOMPARE(editor->objectName(), u"Category"_s);
        editor->findChild<QLineEdit *>(u"Text1"_s)->setText(u"Sport"_s);
        QTest::mouseClick(editor->findChild<QWidget *>(u"Button_Save"_s), Qt::LeftButton);
        // Rejected after its save, so the new category must survive the category editor closing as
        // cancelled.
        static_cast<QDialog *>(editor)->reject();
    });
    f.click(u"Button_Add1"_s);

    QCOMPARE(f.answerer.seen().size(), 1);
    QCOMPARE(f.category()->count(), 2);
    QCOMPARE(f.category()->itemText(1), u"Sport"_s);
    QCOMPARE(f.category()->currentText(), QString());
    QStringList expected = before;
    expected[2] = QString();
    QCOMPARE(f.shown(), expected);
    QCOMPARE(f.window->isEditing(), editing);
    QCOMPARE(f.window->recordId(), id);
    QVERIFY(f.window->isVisible());

    // Index 1 is Sport, which the following save stores.
    f.category()->setCurrentIndex(1);
    f.answerer.answer(QMessageBox::Ok);
    f.click(u"Button_Save"_s);

    QVERIFY(!f.window->isVisible());
    QCOMPARE(f.db.count(u"Table_Site"_s), 2);
    const qint64 written =
        editing ? id : f.db.rows(u"SELECT max(ID) FROM Table_Site"_s).first().first().toLongLong();
    QCOMPARE(f.site(written).mid(0, 3), QStringList({u"Title"_s, u"http://typed.example"_s, u"Sport"_s}));
    // The untouched first record shows that the write did not reach past its own row.
    QCOMPARE(f.site(first), numbered(u"first "_s));
    QCOMPARE(f.db.count(u"Table_Category"_s), 2);
}

// Each row gives the button, the box it reads, the typed text and the one URL expected to open, or
// empty for none. Mail appends an empty subject and body and encodes a '?' inside the address as
// %3F. Social IDs are encoded whole, e.g. "/", "?" and "#" become %2F, %3F and %23, and a space
// becomes %20. A local file address and a ".." ID open nothing.
void SiteTest::links_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("opened");

    QTest::newRow("address") << u"Ostrel2"_s << 2 << u"http://site.example/a?b=1"_s
                             << u"http://site.example/a?b=1"_s;
    QTest::newRow("address of a local file") << u"Ostrel2"_s << 2 << u"file:///etc/passwd"_s << QString();
    QTest::newRow("mail") << u"Ostrel4"_s << 4 << u"info@site.example"_s
                          << u"mailto:info@site.example?subject=&body="_s;
    QTest::newRow("mail, empty box") << u"Ostrel4"_s << 4 << QString() << u"mailto:?subject=&body="_s;
    QTest::newRow("mail with its own query") << u"Ostrel4"_s << 4 << u"a@site.example?bcc=b@x.example"_s
                                             << u"mailto:a@site.example%3Fbcc=b@x.example?subject=&body="_s;
    QTest::newRow("telegram") << u"Ostrel9"_s << 9 << u"korvel"_s << u"https://t.me/korvel"_s;
    QTest::newRow("instagram") << u"Ostrel10"_s << 10 << u"korvel.team"_s
                               << u"https://www.instagram.com/korvel.team"_s;
    QTest::newRow("facebook, empty box")
        << u"Ostrel11"_s << 11 << QString() << u"https://www.facebook.com/"_s;
    QTest::newRow("twitter, path and query in the ID")
        << u"Ostrel12"_s << 12 << u"../../evil.example/x?y#z"_s
        << u"https://twitter.com/..%2F..%2Fevil.example%2Fx%3Fy%23z"_s;
    QTest::newRow("linkedin") << u"Ostrel13"_s << 13 << u"ali reza"_s
                              << u"https://www.linkedin.com/in/ali%20reza"_s;
    QTest::newRow("linkedin, parent folder") << u"Ostrel13"_s << 13 << u".."_s << QString();
    QTest::newRow("feed") << u"Ostrel14"_s << 14 << u"http://site.example/feed"_s
                          << u"http://site.example/feed"_s;
}

void SiteTest::links()
{
    QFETCH(QString, button);
    QFETCH(int, box);
    QFETCH(QString, typed);
    QFETCH(QString, opened);
    Fixture f;
    UrlRecorder recorder;
    QVERIFY(f.open());
    f.type(box, typed);

    f.click(button);

    // No link button raises a message box, including those that open nothing.
    QCOMPARE(f.answerer.seen().size(), 0);
    QCOMPARE(recorder.onlyUrl(), opened);
}

// Two ways to break the save: refuseWrites keeps the table but fails writes to it, and renaming
// the table makes Table_Site unreadable.
void SiteTest::failedWriteIsToldAndKeepsWindow_data()
{
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("breakage");

    QTest::newRow("add refused") << false << u"refuse"_s;
    QTest::newRow("edit refused") << true << u"refuse"_s;
    QTest::newRow("add, table unreadable") << false << u"drop"_s;
    QTest::newRow("edit, table unreadable") << true << u"drop"_s;
}

void SiteTest::failedWriteIsToldAndKeepsWindow()
{
    QFETCH(bool, editing);
    QFETCH(QString, breakage);
    Fixture f;
    const qint64 id = f.addSite(numbered(u"stored "_s));
    QVERIFY(f.open(editing, id));
    const QStringList typed = numbered(u"typed "_s);
    for (int k = 1; k <= 15; ++k)
        f.type(k, typed.at(k - 1));
    if (breakage == u"refuse"_s)
        QVERIFY(f.db.refuseWrites(u"Table_Site"_s));
    else
        QVERIFY(f.db.run(u"ALTER TABLE Table_Site RENAME TO Table_Elsewhere"_s));
    f.answerer.answer(QMessageBox::Ok);

    f.click(u"Button_Save"_s);

    QCOMPARE(f.answerer.seen().size(), 1);
    QCOMPARE(f.answerer.seen().first().icon, QMessageBox::Warning);
    // Whatever the cause, the warning contains the same fixed phrase.
    QVERIFY(f.answerer.seen().first().text.contains(u"ذخيره نشد"_s));
    QVERIFY(f.window->isVisible());
    // The typed values stay in the boxes, so the user can save again.
    QCOMPARE(f.shown(), typed);
    // Only the refused case can read the table back; after the rename Table_Site no longer exists.
    if (breakage == u"refuse"_s)
        QCOMPARE(f.sites(), QList<QStringList>{numbered(u"stored "_s)});
}

// Opening an edit of ID 77 in an empty table raises one message, closes with Rejected, clears
// EditFlag and writes nothing.
void SiteTest::missingRecordIsToldAndNeverWritten()
{
    Fixture f;
    f.answerer.answer(QMessageBox::Ok);
    // The window tells and closes at once, so it may never be seen active.
    f.show(true, 77);

    // QTRY_VERIFY keeps processing events until the window has closed.
    QTRY_VERIFY(!f.window->isVisible());
    QCOMPARE(f.answerer.seen().size(), 1);
    QVERIFY(f.answerer.seen().first().text.contains(u"پيدا نشد"_s));
    QCOMPARE(f.window->result(), int(QDialog::Rejected));
    QVERIFY(!EditFlag);
    QCOMPARE(f.db.count(u"Table_Site"_s), 0);
}

// The fixture's shared check for an editor whose database is unavailable.
void SiteTest::anEditorWithoutItsDatabaseTellsAndCloses()
{
    Fixture f;
    f.checkClosesToldWithoutTheDatabase();
}

// The record is deleted after the editor loaded it. Saving then reports the missing record instead
// of inserting it again, and keeps the window and the typed change.
void SiteTest::vanishedRecordIsNotWrittenAgain()
{
    Fixture f;
    const qint64 id = f.addSite(numbered(u"stored "_s));
    QVERIFY(f.open(true, id));
    f.db.run(u"DELETE FROM Table_Site"_s);
    f.type(1, u"Changed"_s);
    f.answerer.answer(QMessageBox::Ok);

    f.click(u"Button_Save"_s);

    QCOMPARE(f.answerer.seen().size(), 1);
    QVERIFY(f.answerer.seen().first().text.contains(u"پيدا نشد"_s));
    QVERIFY(f.window->isVisible());
    QCOMPARE(f.box(1)->text(), u"Changed"_s);
    QCOMPARE(f.db.count(u"Table_Site"_s), 0);
}

// Four ways to leave without saving: the Cancel button, Escape in the notes box, Escape sent to
// the save button, and the close box.
void SiteTest::closingWritesNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("cancel") << u"cancel"_s;
    QTest::newRow("escape in the notes") << u"escape"_s;
    QTest::newRow("escape on the save button") << u"escape on a button"_s;
    QTest::newRow("close box") << u"close"_s;
}

void SiteTest::closingWritesNothing()
{
    QFETCH(QString, how);
    Fixture f;
    const qint64 id = f.addSite(numbered(u"stored "_s));
    QVERIFY(f.open(true, id));
    f.type(1, u"Changed"_s);
    f.type(15, u"Changed notes"_s);

    if (how == u"cancel"_s)
        f.click(u"Button_Cancel"_s);
    else if (how == u"escape"_s)
        QTest::keyClick(f.notes(), Qt::Key_Escape);
    else if (how == u"escape on a button"_s)
        QTest::keyClick(f.child(u"Button_Save"_s), Qt::Key_Escape);
    else
        f.window->close();

    // Every way ends Rejected, with no box raised, EditFlag cleared and the stored row unchanged
    // despite the typed title and notes.
    QVERIFY(!f.window->isVisible());
    QCOMPARE(f.window->result(), int(QDialog::Rejected));
    QVERIFY(!EditFlag);
    QCOMPARE(f.answerer.seen().size(), 0);
    QCOMPARE(f.sites(), QList<QStringList>{numbered(u"stored "_s)});
}

void SiteTest::feedFollowsAddress()
{
    Fixture f;
    QVERIFY(f.open());
    f.box(2)->setFocus();
    QTest::keyClicks(f.box(2), u"site.example"_s);
    QCOMPARE(f.box(2)->text(), u"http://site.example"_s);
    QCOMPARE(f.box(14)->text(), u"http://site.example/rss.xml"_s);
    f.box(14)->setText(u"http://site.example/feed"_s);
    QTest::keyClick(f.box(2), Qt::Key_Backspace);
    QCOMPARE(f.box(14)->text(), u"http://site.exampl/rss.xml"_s);
}

// Tabbing into a box puts the caret after its last character without selecting anything, e.g. 7 in
// "manager" although it was set to 0. Backtabbing into the notes puts the caret at the end of the
// whole text.
void SiteTest::caretGoesToTheEndOnFocus()
{
    Fixture f;
    QVERIFY(f.open());
    f.box(5)->setText(u"manager"_s);
    f.box(5)->setCursorPosition(0);
    f.notes()->setPlainText(u"line one\nline two"_s);
    f.box(4)->setFocus();

    QTest::keyClick(f.box(4), Qt::Key_Tab);
    QCOMPARE(f.window->focusWidget(), f.box(5));
    QCOMPARE(f.box(5)->cursorPosition(), 7);
    QVERIFY(!f.box(5)->hasSelectedText());

    f.notes()->setFocus(Qt::BacktabFocusReason);
    QCOMPARE(f.notes()->textCursor().position(), f.notes()->toPlainText().size());
}

// Picture1 toggles the password box between shown and masked, keeps Check1 in step and moves focus
// to the password box each time, even when focus was elsewhere. Command1 shows an information hint
// and then puts focus on box 7, the User column.
void SiteTest::passwordRevealAndHint()
{
    Fixture f;
    QVERIFY(f.open());
    auto *reveal = f.window->findChild<QCheckBox *>(u"Check1"_s);
    f.click(u"Picture1"_s);
    QCOMPARE(f.box(8)->echoMode(), QLineEdit::Normal);
    QVERIFY(reveal->isChecked());
    QCOMPARE(f.window->focusWidget(), f.box(8));
    f.box(1)->setFocus();
    f.click(u"Picture1"_s);
    QCOMPARE(f.box(8)->echoMode(), QLineEdit::Password);
    QVERIFY(!reveal->isChecked());
    QCOMPARE(f.window->focusWidget(), f.box(8));

    f.answerer.answer(QMessageBox::Ok);
    f.click(u"Command1"_s);
    QCOMPARE(f.answerer.seen().size(), 1);
    QCOMPARE(f.answerer.seen().first().text, u"نام کاربري و رمز عبور خود در سايت مربوطه را وارد کنيد"_s);
    QCOMPARE(f.answerer.seen().first().icon, QMessageBox::Information);
    QCOMPARE(f.window->focusWidget(), f.box(7));
}

KORVEL_TEST_MAIN(SiteTest)
#include "tst_Site.moc"

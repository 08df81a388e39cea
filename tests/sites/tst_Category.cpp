/*
 * Drives the category editor through its buttons and keys against a fresh database per test. Each
 * test checks three things together: the rows stored in Table_Category, the names the grid shows,
 * and the message boxes the ModalAnswerer saw. Fixture seeds categories before the window opens,
 * so the window's first read includes them. Tests queue one answer per expected box before the
 * click that raises it. The shared EditFlag and EditID are set or read around the window to check
 * when it enters and leaves rename mode, and the Save button's caption tells the two modes apart.
 */
#include "ModalAnswerer.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "TestProgramFolder.h"
#include "core/Buttons.h"
#include "core/SharedFlags.h"
#include "sites/Category.h"

#include <QLineEdit>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

// Box texts are compared whole, so their leading and trailing spaces matter.
const QString EmptyText = u" لطفاً عنوان دسته بندي را وارد کنيد"_s;
const QString DuplicateText = u"اين دسته بندي قبلاً ثبت شده است"_s;
const QString DeleteQuestion = u"آيا مي خواهيد اين دسته بندي را حذف کنيد ؟ "_s;

// A fresh database with the given categories and an open category editor.
struct Fixture
{
    // db is initialised from folder, which works only because folder is declared first and members
    // are built in declaration order. Moving the fields would hand db a path from a folder not yet
    // built.
    explicit Fixture(const QStringList &categories = {}) : db(folder.databasePath())
    {
        for (const QString &category : categories)
            db.run(u"INSERT INTO Table_Category (Category) VALUES (?)"_s, {category});
        window = std::make_unique<Category>();
        window->show();
        // ready sums up the folder, the database and an active window, and each test checks it
        // before anything else.
        ready = folder.isValid() && db.isOpen() && QTest::qWaitForWindowActive(window.get(), PatienceMs);
    }

    QLineEdit *text() const { return window->findChild<QLineEdit *>(u"Text1"_s); }
    QWidget *button(const QString &name) const { return window->findChild<QWidget *>(name); }
    QTableView *grid() const { return window->findChild<QTableView *>(u"VSG"_s); }
    QStringList shown() const
    {
        QStringList names;
        for (int row = 0; row < grid()->model()->rowCount(); ++row)
            names << grid()->model()->index(row, 1).data().toString();
        return names;
    }
    // Ordered by ID, so seeded rows come back in insertion order and a new row comes last.
    QStringList stored() { return column(u"SELECT Category FROM Table_Category ORDER BY ID"_s); }
    QStringList column(const QString &sql)
    {
        QStringList values;
        for (const QStringList &row : db.rows(sql))
            values << row.first();
        return values;
    }
    void chooseRow(int row) { grid()->setCurrentIndex(grid()->model()->index(row, 1)); }
    void type(const QString &name)
    {
        text()->setText(name);
        // Saves by clicking the button; enterSavesAndEscapeCloses covers the key path.
        QTest::mouseClick(button(u"Button_Save"_s), Qt::LeftButton);
    }

    TestProgramFolder folder;
    TestDatabase db;
    ModalAnswerer answerer;
    // Declared last, so the window is destroyed before the answerer and the database.
    std::unique_ptr<Category> window;
    bool ready = false;
};

} // namespace

class CategoryTest : public QObject
{
    Q_OBJECT

private slots:
    void listsOldestFirstInAddMode();
    void adds_data();
    void adds();
    void refusesDuplicateWithTextSelected();
    void renameKeepsIdAndReturnsToAddMode();
    void deletes_data();
    void deletes();
    void deleteActsOnTheCategoryAsked_data();
    void deleteActsOnTheCategoryAsked();
    void refusals_data();
    void refusals();
    void enterSavesAndEscapeCloses();
    void refusedWriteIsToldAndKeepsText_data();
    void refusedWriteIsToldAndKeepsText();
    void aCategoryGoneMeanwhileIsTold_data();
    void aCategoryGoneMeanwhileIsTold();
};

void CategoryTest::listsOldestFirstInAddMode()
{
    // Set beforehand to show that opening the editor clears a flag left on.
    EditFlag = true;
    Fixture f({u"Zeta"_s, u"Alpha"_s, u"خبر"_s});
    QVERIFY(f.ready);
    QVERIFY(!EditFlag);
    // The list keeps insertion (ID) order, not alphabetical order.
    QCOMPARE(f.shown(), QStringList({u"Zeta"_s, u"Alpha"_s, u"خبر"_s}));
    QCOMPARE(ButtonCaption(f.button(u"Button_Save"_s)), u"اضافه"_s);
    QVERIFY(f.grid()->isColumnHidden(0));
}

void CategoryTest::adds_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");

    QTest::newRow("new") << QStringList{u"Sport"_s} << u"News"_s << u"News"_s;
    // A name that differs only in letter case is not a duplicate.
    QTest::newRow("other letter case") << QStringList{u"News"_s} << u"news"_s << u"news"_s;
    QTest::newRow("trimmed") << QStringList{} << u"  News  "_s << u"News"_s;
    // Blanks alone trim to an empty name that is still stored, with no box. Only a truly empty box
    // is refused, as refusals checks.
    QTest::newRow("blanks only") << QStringList{} << u"   "_s << QString();
}

void CategoryTest::adds()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    Fixture f(existing);
    QVERIFY(f.ready);

    f.type(typed);

    QCOMPARE(f.answerer.seen().size(), 0);
    QCOMPARE(f.stored(), existing + QStringList{stored});
    QCOMPARE(f.shown(), existing + QStringList{stored});
    QCOMPARE(f.text()->text(), QString());
    // After a successful add the box is emptied and keeps focus for the next name.
    QCOMPARE(f.window->focusWidget(), f.text());
}

void CategoryTest::refusesDuplicateWithTextSelected()
{
    Fixture f({u"News"_s, u"Sport"_s});
    QVERIFY(f.ready);
    f.answerer.answer(QMessageBox::Ok);

    // The typed text is trimmed before the duplicate check, so " News " matches News, yet the
    // selection covers the untrimmed text as typed.
    f.type(u" News "_s);

    QCOMPARE(f.answerer.seen().size(), 1);
    QCOMPARE(f.answerer.seen().first().text, DuplicateText);
    QCOMPARE(f.answerer.seen().first().icon, QMessageBox::Warning);
    QCOMPARE(f.stored(), QStringList({u"News"_s, u"Sport"_s}));
    QCOMPARE(f.window->focusWidget(), f.text());
    QCOMPARE(f.text()->selectedText(), u" News "_s);
    QCOMPARE(ButtonCaption(f.button(u"Button_Save"_s)), u"اضافه"_s);
}

void CategoryTest::renameKeepsIdAndReturnsToAddMode()
{
    Fixture f({u"News"_s, u"Sport"_s, u"Music"_s});
    QVERIFY(f.ready);
    const QList<QStringList> before = f.db.rows(u"SELECT ID, Category FROM Table_Category ORDER BY ID"_s);
    f.chooseRow(1);

    QTest::mouseClick(f.button(u"Button_Edit"_s), Qt::LeftButton);
    QVERIFY(EditFlag);
    // EditID holds the ID of the chosen row, taken from the database rather than the grid.
    QCOMPARE(EditID, before.at(1).at(0).toLongLong());
    QCOMPARE(f.text()->text(), u"Sport"_s);
    QCOMPARE(f.text()->selectedText(), u"Sport"_s);
    QCOMPARE(ButtonCaption(f.button(u"Button_Save"_s)), u"ذخيره"_s);
    QVERIFY(!f.button(u"Button_Edit"_s)->isEnabled());
    QVERIFY(!f.button(u"Button_Delete"_s)->isEnabled());

    // A rename makes no duplicate test.
    f.type(u" News "_s);

    QCOMPARE(f.answerer.seen().size(), 0);
    const QList<QStringList> after = f.db.rows(u"SELECT ID, Category FROM Table_Category ORDER BY ID"_s);
    // Only the chosen row changes: its ID stays, and the name is stored trimmed.
    QCOMPARE(after, QList<QStringList>({before.at(0), {before.at(1).at(0), u"News"_s}, before.at(2)}));
    QVERIFY(!EditFlag);
    QCOMPARE(f.text()->text(), QString());
    // The grid is read again after the rename, so both News rows show.
    QCOMPARE(f.shown(), QStringList({u"News"_s, u"News"_s, u"Music"_s}));
    QCOMPARE(ButtonCaption(f.button(u"Button_Save"_s)), u"اضافه"_s);
    QVERIFY(f.button(u"Button_Edit"_s)->isEnabled());
    QVERIFY(f.button(u"Button_Delete"_s)->isEnabled());

    // Back in add mode, a save adds a row again.
    f.type(u"Art"_s);
    QCOMPARE(f.stored(), QStringList({u"News"_s, u"News"_s, u"Music"_s, u"Art"_s}));
}

void CategoryTest::deletes_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QStringList>("left");

    QTest::newRow("yes") << QMessageBox::Yes << QStringList{u"News"_s, u"Music"_s};
    QTest::newRow("no") << QMessageBox::No << QStringList{u"News"_s, u"Sport"_s, u"Music"_s};
}

void CategoryTest::deletes()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QStringList, left);
    Fixture f({u"News"_s, u"Sport"_s, u"Music"_s});
    QVERIFY(f.ready);
    f.chooseRow(1);
    // Another window adds a row meanwhile: both answers read the list again.
    f.db.run(u"INSERT INTO Table_Category (Category) VALUES ('Art')"_s);
    f.answerer.answer(answer);

    QTest::mouseClick(f.button(u"Button_Delete"_s), Qt::LeftButton);

    QCOMPARE(f.answerer.seen().size(), 1);
    QCOMPARE(f.answerer.seen().first().text, DeleteQuestion);
    QCOMPARE(f.answerer.seen().first().icon, QMessageBox::Warning);
    // Art has the highest ID, so it ends both lists whatever the answer. Its presence shows the
    // list was read again.
    QCOMPARE(f.stored(), left + QStringList{u"Art"_s});
    QCOMPARE(f.shown(), left + QStringList{u"Art"_s});
}

void CategoryTest::deleteActsOnTheCategoryAsked_data()
{
    QTest::addColumn<bool>("goneMeanwhile"); // else the grid's current row moves
    QTest::addColumn<QStringList>("told");   // after the question
    QTest::newRow("the current row moves") << false << QStringList{};
    QTest::newRow("another program deleted it") << true << QStringList{u"اين دسته بندي ديگر وجود ندارد."_s};
}

// Yes deletes the category that was chosen when the question came, whatever happens to the
// list meanwhile; one that is gone by then deletes nothing, and the user is told.
void CategoryTest::deleteActsOnTheCategoryAsked()
{
    QFETCH(bool, goneMeanwhile);
    QFETCH(QStringList, told);
    Fixture f({u"News"_s, u"Sport"_s, u"Music"_s});
    QVERIFY(f.ready);
    f.chooseRow(1);
    // The callback runs while the question is open, so the change lands between the question and
    // the Yes.
    f.answerer.answerAfter(
        [&] {
            if (goneMeanwhile)
                QVERIFY(f.db.run(u"DELETE FROM Table_Category WHERE Category = 'Sport'"_s));
            else
                f.chooseRow(0);
        },
        QMessageBox::Yes);
    // One Ok for each notice expected after the question; the first row queues none.
    for (qsizetype i = 0; i < told.size(); ++i)
        f.answerer.answer(QMessageBox::Ok);

    QTest::mouseClick(f.button(u"Button_Delete"_s), Qt::LeftButton);

    QCOMPARE(f.answerer.boxTexts(1), told);
    // Sport goes in both rows. With the current row moved to News, News still survives, so the
    // delete used the row chosen when the question was asked.
    QCOMPARE(f.stored(), (QStringList{u"News"_s, u"Music"_s}));
    QCOMPARE(f.shown(), (QStringList{u"News"_s, u"Music"_s}));
}

void CategoryTest::refusals_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");

    QTest::newRow("save with empty text") << QStringList{u"News"_s} << u"Button_Save"_s << EmptyText;
    QTest::newRow("edit with empty list")
        << QStringList{} << u"Button_Edit"_s << u"موردي براي ويرايش وجود ندارد"_s;
    QTest::newRow("delete with empty list")
        << QStringList{} << u"Button_Delete"_s << u"موردي براي حذف وجود ندارد"_s;
}

void CategoryTest::refusals()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, button);
    QFETCH(QString, message);
    // EditID is left non-zero to show that a refused click still leaves rename mode off.
    EditID = 1;
    Fixture f(existing);
    QVERIFY(f.ready);
    f.answerer.answer(QMessageBox::Ok);

    QTest::mouseClick(f.button(button), Qt::LeftButton);

    QCOMPARE(f.answerer.seen().size(), 1);
    QCOMPARE(f.answerer.seen().first().text, message);
    QCOMPARE(f.answerer.seen().first().title, QString());
    // The refusal boxes have no title and right-aligned text.
    QVERIFY(f.answerer.seen().first().textAlignment & Qt::AlignRight);
    QCOMPARE(f.stored(), existing);
    QVERIFY(!EditFlag);
    QCOMPARE(ButtonCaption(f.button(u"Button_Save"_s)), u"اضافه"_s);
}

void CategoryTest::enterSavesAndEscapeCloses()
{
    Fixture f({u"News"_s});
    QVERIFY(f.ready);
    f.text()->setText(u"Sport"_s);
    // Return in the name box saves, as the Save button does.
    QTest::keyClick(f.text(), Qt::Key_Return);
    QCOMPARE(f.stored(), QStringList({u"News"_s, u"Sport"_s}));

    f.chooseRow(0);
    QTest::mouseClick(f.button(u"Button_Edit"_s), Qt::LeftButton);
    f.text()->setText(u"Renamed"_s);
    QVERIFY(EditFlag);
    // Escape rejects the dialog mid-rename: the window hides, EditFlag is cleared and the typed
    // name is not saved.
    QTest::keyClick(f.text(), Qt::Key_Escape);

    QVERIFY(!f.window->isVisible());
    QCOMPARE(f.window->result(), int(QDialog::Rejected));
    QVERIFY(!EditFlag);
    QCOMPARE(f.stored(), QStringList({u"News"_s, u"Sport"_s}));
}

void CategoryTest::refusedWriteIsToldAndKeepsText_data()
{
    QTest::addColumn<bool>("renaming");
    QTest::newRow("add") << false;
    QTest::newRow("rename") << true;
}

void CategoryTest::refusedWriteIsToldAndKeepsText()
{
    QFETCH(bool, renaming);
    Fixture f({u"News"_s});
    QVERIFY(f.ready);
    if (renaming)
        QTest::mouseClick(f.button(u"Button_Edit"_s), Qt::LeftButton);
    // The refusing triggers are added only after the window has read the list, so its load is
    // unaffected and only the save is refused.
    QVERIFY(f.db.refuseWrites(u"Table_Category"_s));
    f.answerer.answer(QMessageBox::Ok);

    f.type(u"Sport"_s);

    QCOMPARE(f.answerer.seen().size(), 1);
    QVERIFY(f.answerer.seen().first().text.contains(u"ذخيره نشد"_s));
    // The engine's own English words stay in the log.
    QVERIFY(f.answerer.seen().first().text.contains(u"بانک اطلاعات"_s));
    // "refused" is a word from the trigger's RAISE message, which must not reach the box.
    QVERIFY(!f.answerer.seen().first().text.contains(u"refused"_s));
    QCOMPARE(f.answerer.seen().first().icon, QMessageBox::Warning);
    // The typed name stays in the box and the mode is unchanged.
    QCOMPARE(f.text()->text(), u"Sport"_s);
    QCOMPARE(f.stored(), QStringList{u"News"_s});
    QCOMPARE(EditFlag, renaming);
    QCOMPARE(ButtonCaption(f.button(u"Button_Save"_s)), renaming ? u"ذخيره"_s : u"اضافه"_s);
}

// Another program deleted the category before its edit or before the rename was saved: the
// user is told, nothing is written, and the window is back in add mode over the list as stored.
void CategoryTest::aCategoryGoneMeanwhileIsTold_data()
{
    QTest::addColumn<bool>("beforeTheEdit");
    QTest::newRow("before the edit") << true;
    QTest::newRow("before the save") << false;
}

void CategoryTest::aCategoryGoneMeanwhileIsTold()
{
    QFETCH(bool, beforeTheEdit);
    Fixture f({u"News"_s, u"Sport"_s});
    QVERIFY(f.ready);
    f.chooseRow(1);
    const auto deleteSport = [&f] {
        QVERIFY(f.db.run(u"DELETE FROM Table_Category WHERE Category = 'Sport'"_s));
    };
    f.answerer.answer(QMessageBox::Ok);
    // Deleting before Edit makes the Edit click raise the notice; deleting after it makes the save
    // raise it instead. Either way exactly one box comes, answered by the Ok queued above.
    if (beforeTheEdit)
        deleteSport();
    QTest::mouseClick(f.button(u"Button_Edit"_s), Qt::LeftButton);
    if (!beforeTheEdit) {
        deleteSport();
        f.type(u"Renamed"_s);
    }

    QCOMPARE(f.answerer.seen().size(), 1);
    QCOMPARE(f.answerer.seen().first().text, u"اين دسته بندي ديگر وجود ندارد."_s);
    QCOMPARE(f.stored(), QStringList{u"News"_s});
    // The grid is read again, so it drops Sport as well.
    QCOMPARE(f.shown(), QStringList{u"News"_s});
    QVERIFY(!EditFlag);
    QCOMPARE(ButtonCaption(f.button(u"Button_Save"_s)), u"اضافه"_s);
}

KORVEL_TEST_MAIN(CategoryTest)
#include "tst_Category.moc"

// A user's day with the main window: categories and website accounts added, edited and
// deleted through the real windows, reached from the real ribbon and list.
#include "DatabaseHolder.h"
#include "ListWaiting.h"
#include "MainWindowDriver.h"
#include "ModalAnswerer.h"
#include "Patience.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "TestProgramFolder.h"
#include "Typing.h"
#include "core/OnlineState.h"
#include "sites/Main_Page.h"
#include "sites/SiteColumns.h"
#include "sites/SiteListModel.h"
#include "ui/ReadingOrder.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Finds a named child of type T. A missing child logs a warning with its name and gives null, so
// the test's next use of it fails with the name already in the log.
template <typename T> T *child(QWidget *window, const QString &name)
{
    T *found = window->findChild<T *>(name);
    if (!found)
        qWarning("no child %s", qPrintable(name));
    return found;
}

// Selecting all and deleting before typing makes the typed text replace whatever the box holds,
// such as a prefilled address in the editor's Text2.
void replaceText(QLineEdit *box, const QString &text)
{
    box->selectAll();
    box->del();
    typeText(box, text);
}

} // namespace

// init gives each test a fresh program folder and main window, with the user settings cleared and
// the online state forced off; cleanup removes both again.
class MainWindowFlowsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<Main_Page> m_window;

private slots:
    void init()
    {
        m_folder = std::make_unique<TestProgramFolder>();
        QVERIFY(m_folder->isValid());
        QSettings(QSettings::NativeFormat, QSettings::UserScope, u"Korvel"_s, u"kvsf"_s).clear();
        ForceOnlineState(false);
        m_window = std::make_unique<Main_Page>();
        // Delete-on-close is turned off because m_window owns the window and deletes it in
        // cleanup.
        m_window->setAttribute(Qt::WA_DeleteOnClose, false);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get(), PatienceMs));
    }

    void cleanup()
    {
        // The window is reset before the folder, so it is gone before its program folder is
        // removed.
        m_window.reset();
        m_folder.reset();
    }

    // ModalAnswerer takes handlers and answers in the order the windows will appear, so each step
    // arms it just before its click. seen() counts every window so far, so after New it is 3:
    // categories, the editor and the saved box.
    void accountsAreAddedEditedAndDeletedFromTheMainWindow()
    {
        Main_Page &window = *m_window;
        ModalAnswerer answers;

        // A category first, through the ribbon's categories command.
        answers.handle([](QWidget *categories) {
            typeText(child<QLineEdit>(categories, u"Text1"_s), u"خبری"_s);
            QTest::mouseClick(child<QWidget>(categories, u"Button_Save"_s), Qt::LeftButton);
            categories->close();
        });
        QVERIFY(clickRibbon(window, 13));
        QCOMPARE(answers.seen().size(), 1);
        QCOMPARE(answers.seen().at(0).objectName, u"Category"_s);

        // A new account with the ribbon's New: the editor offers the new category.
        answers.handle([](QWidget *editor) {
            typeText(child<QLineEdit>(editor, u"Text1"_s), u"خبرگزاری"_s);
            replaceText(child<QLineEdit>(editor, u"Text2"_s), u"news.example"_s);
            auto *category = child<QComboBox>(editor, u"Text3"_s);
            QCOMPARE(category->findText(u"خبری"_s) >= 0, true);
            category->setCurrentText(u"خبری"_s);
            QTest::mouseClick(child<QWidget>(editor, u"Button_Save"_s), Qt::LeftButton);
        });
        answers.answer(QMessageBox::Ok); // "... ثبت شد"
        QVERIFY(clickRibbon(window, 1));
        QCOMPARE(answers.seen().size(), 3);
        // The saved box quotes the title as it was stored, so it is compared through StoredTextRun
        // rather than as typed.
        QCOMPARE(answers.seen().at(2).text, u"سايت "_s + StoredTextRun(u"خبرگزاری"_s) + u" ثبت شد"_s);
        QTRY_COMPARE(shownTitles(window), QStringList{u"خبرگزاری"_s});
        QCOMPARE(window.findChild<QLabel *>(u"Label4"_s)->text(), u"1"_s);

        // Edited by a double-click on its row.
        answers.handle([](QWidget *editor) {
            QCOMPARE(child<QLineEdit>(editor, u"Text1"_s)->text(), u"خبرگزاری"_s);
            replaceText(child<QLineEdit>(editor, u"Text1"_s), u"خبرگزاری تازه"_s);
            QTest::mouseClick(child<QWidget>(editor, u"Button_Save"_s), Qt::LeftButton);
        });
        answers.answer(QMessageBox::Ok); // "... به روز شد"
        // The double-click on row 0 opens the editor, window index 3, and its saved box brings
        // seen() to 5.
        QTest::mouseDClick(window.VSG->viewport(), Qt::LeftButton, {}, rowCentre(window, 0));
        QCOMPARE(answers.seen().size(), 5);
        QCOMPARE(answers.seen().at(3).objectName, u"Site"_s);
        QTRY_COMPARE(shownTitles(window), QStringList{u"خبرگزاری تازه"_s});

        // Deleted with the ribbon, after the question is answered No, then Yes.
        answers.answer(QMessageBox::No);
        QVERIFY(clickRibbon(window, 3));
        QCOMPARE(shownTitles(window), QStringList{u"خبرگزاری تازه"_s});
        answers.answer(QMessageBox::Yes);
        QVERIFY(clickRibbon(window, 3));
        QCOMPARE(shownTitles(window), QStringList());
        QCOMPARE(window.findChild<QLabel *>(u"Label4"_s)->text(), u"0"_s);
        QCOMPARE(answers.unexpectedCount(), 0);
    }

    // Three accounts saved in order are listed newest first. The current index is then put on row
    // 0, so a delete that took the current row instead of the pointed one would remove third.
    void deletesActOnThePointedRowOnly()
    {
        Main_Page &window = *m_window;
        ModalAnswerer answers;
        for (const QString &title : {u"first"_s, u"second"_s, u"third"_s}) {
            answers.handle([title](QWidget *editor) {
                typeText(child<QLineEdit>(editor, u"Text1"_s), title);
                replaceText(child<QLineEdit>(editor, u"Text2"_s), title + u".example"_s);
                child<QComboBox>(editor, u"Text3"_s)->setCurrentText(u"عمومی"_s);
                QTest::mouseClick(child<QWidget>(editor, u"Button_Save"_s), Qt::LeftButton);
            });
            answers.answer(QMessageBox::Ok);
            QVERIFY(clickRibbon(window, 1));
        }
        QTRY_COMPARE(shownTitles(window), (QStringList{u"third"_s, u"second"_s, u"first"_s}));
        window.VSG->setCurrentIndex(window.siteListModel()->index(0, SiteColumnIndex::Onvan));

        // The right button on the second row, then Delete, answered Yes.
        auto *menu = window.findChild<QMenu *>(u"Menu"_s);
        // The right press on row 1, which is second, opens the list's menu; its Delete, answered
        // Yes, must leave third and first.
        QTest::mousePress(window.VSG->viewport(), Qt::RightButton, {}, rowCentre(window, 1));
        QTRY_VERIFY(menu->isVisible());
        answers.answer(QMessageBox::Yes);
        QAction *remove = menu->findChild<QAction *>(u"M_Delete"_s);
        menu->close();
        remove->trigger();
        QCOMPARE(shownTitles(window), (QStringList{u"third"_s, u"first"_s}));

        // The ribbon's Delete acts on the row the user clicked, not on the first one, even
        // though a question box opens and closes over the main window in between.
        QTest::mouseClick(window.VSG->viewport(), Qt::LeftButton, {}, rowCentre(window, 1));
        answers.answer(QMessageBox::Yes);
        QVERIFY(clickRibbon(window, 3));
        QCOMPARE(shownTitles(window), QStringList{u"third"_s});
        QCOMPARE(answers.unexpectedCount(), 0);
    }

    // A restore refused because another program held the database locked past the wait (no
    // read gets in either): the window is told, and once the other program lets go the list
    // has its rows again when the window next becomes active; nothing was lost.
    void aRefusedRestoreGivesTheListItsDatabaseBack()
    {
        // Thirty rows are added and fully fetched, and the backup is a copy of that database file.
        // releaseUnused is called before the exclusive holder opens the file.
        Main_Page &window = *m_window;
        QVERIFY(TestDatabase().addMany(30));
        window.Form_Activate();
        QVERIFY(FetchAll(*window.siteListModel(), PatienceMs));
        QCOMPARE(window.siteListModel()->rowCount(), 30);
        QTemporaryDir files;
        const QString backup = files.filePath(u"KVDB.dbb"_s);
        QVERIFY(QFile::copy(m_folder->databasePath(), backup));
        Connection::releaseUnused();

        // The file is held exclusively while the Bank window tries to restore. The second box must
        // contain both given fragments, or its text is printed with the failure.
        auto other =
            std::make_unique<DatabaseHolder>(m_folder->databasePath(), DatabaseHolder::Mode::Exclusive);
        QVERIFY(other->isReady());
        ModalAnswerer answers;
        answers.handle([&](QWidget *bank) {
            child<QLineEdit>(bank, u"Text2"_s)->setText(backup);
            QTest::mouseClick(child<QWidget>(bank, u"Button_Restore"_s), Qt::LeftButton);
            bank->close();
        });
        answers.answer(QMessageBox::Ok);
        QVERIFY(clickRibbon(window, 16));
        QCOMPARE(answers.seen().size(), 2);
        const QString told = answers.seen().at(1).text;
        QVERIFY2(told.contains(u"برنامه ديگري در حال کار"_s) && told.contains(u"دوباره خوانده"_s),
                 qPrintable(told));

        // Once the holder lets go, activating the window again must bring back all 30 rows and the
        // count label.
        other.reset();
        window.Form_Activate();
        QVERIFY(FetchAll(*window.siteListModel(), PatienceMs));
        QCOMPARE(window.siteListModel()->rowCount(), 30);
        QCOMPARE(window.findChild<QLabel *>(u"Label4"_s)->text(), u"30"_s);
    }

    // One row is added and shown. The question is answered Yes and the next box Ok; that box must
    // be a warning whose text starts with the given prefix, and the kept row must stay listed.
    void aDeleteTheDatabaseRefusesIsTold()
    {
        Main_Page &window = *m_window;
        TestDatabase database;
        QVERIFY(database.add({{u"Onvan"_s, u"kept"_s}}) > 0);
        // The list is refreshed before writes are refused, so the row is shown and can be the
        // current one when Delete runs.
        window.refreshList();
        QVERIFY(database.refuseWrites(u"Table_Site"_s));

        ModalAnswerer answers;
        answers.answer(QMessageBox::Yes).answer(QMessageBox::Ok);
        QVERIFY(clickRibbon(window, 3));
        QCOMPARE(answers.seen().size(), 2);
        QVERIFY(answers.seen().at(1).text.startsWith(u"سايت حذف نشد."_s));
        QCOMPARE(answers.seen().at(1).icon, QMessageBox::Warning);
        QCOMPARE(shownTitles(window), QStringList{u"kept"_s});
    }
};

KORVEL_TEST_MAIN(MainWindowFlowsTest)
#include "tst_MainWindowFlows.moc"

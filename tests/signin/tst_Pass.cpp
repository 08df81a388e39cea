// korvel-test: threads
#include "DatabaseHolder.h"
#include "ModalAnswerer.h"
#include "TestEnvironment.h"
#include "TestProgramFolder.h"
#include "UserTable.h"
#include "credentials/SignInRecord.h"
#include "signin/Login.h"
#include "signin/Pass.h"
#include "ui/UnaskedWindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressDialog>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString ChangeFailedPrefix = u"رمز عبور تغيير نيافت"_s;

// Reads the stored sign-in record and asks SignInRecord whether the password matches. The tests
// call it with "1", the password their test folder starts with, to show that nothing was written.
bool signInPasswordIs(const QString &password)
{
    auto users = OpenUserTable();
    return SignInRecord::passwordMatches(users->recordset(), password);
}

// Looks the widget up by object name. The names match the form's controls, so a renamed control
// shows up here as a null pointer.
QLineEdit *box(QWidget &window, const QString &name)
{
    return window.findChild<QLineEdit *>(name);
}

QWidget *control(QWidget &window, const QString &name)
{
    return window.findChild<QWidget *>(name);
}

// Index -1 clears the combo's selection, so the "no question" rows pass -1.
void fill(Pass &window, int question, const QString &answer, const QString &password, const QString &repeat)
{
    window.findChild<QComboBox *>(u"Combo1"_s)->setCurrentIndex(question);
    box(window, u"Text1"_s)->setText(answer);
    box(window, u"Text2"_s)->setText(password);
    box(window, u"Text3"_s)->setText(repeat);
}

void openWindow(Pass &window)
{
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window, PatienceMs));
}

} // namespace

// Drives the password-change window through its controls, with message boxes answered by a
// ModalAnswerer. The tests then check the stored sign-in record and whether the window is still
// open.
class tst_Pass : public QObject
{
    Q_OBJECT
private slots:
    void opensEmptyWithTheQuestionList();
    void refusalsInOrder_data();
    void refusalsInOrder();
    void enterInTheBoxesRunsTheChange_data();
    void enterInTheBoxesRunsTheChange();
    void changeThenSignInWithTheTrimmedPassword();
    void secretsAreNotReadableInTheDatabase();
    void answerOfBlanksIsStoredEmpty();
    void failedWriteKeepsTheWindowOpen_data();
    void failedWriteKeepsTheWindowOpen();
    void unaskedWindowsWaitForTheChange();
    void escapeClosesWithoutWriting();
    void showPasswordTogglesBothBoxes();
    void generatorOpensOwnedByTheWindow();
};

// On opening, the window shows eight questions with none chosen, empty boxes, and focus on the
// question list.
void tst_Pass::opensEmptyWithTheQuestionList()
{
    TestProgramFolder folder;
    Pass window;
    openWindow(window);
    QCOMPARE(window.windowTitle(), u"تغيير رمز عبور"_s);
    auto *questions = window.findChild<QComboBox *>(u"Combo1"_s);
    QCOMPARE(questions->count(), 8);
    QCOMPARE(questions->currentIndex(), -1);
    QCOMPARE(questions->itemText(0), u"1. كجا همسرتون رو ملاقات كرديد؟"_s);
    QCOMPARE(questions->itemText(7), u"8. نام كتاب مورد علاقتون چيه؟"_s);
    QCOMPARE(window.focusWidget(), questions);
    for (const QString &name : {u"Text1"_s, u"Text2"_s, u"Text3"_s})
        QVERIFY(box(window, name)->text().isEmpty());
    // Choosing a question moves on to the answer.
    questions->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, because only user interaction does. The test emits
    // it by hand so that the window's handler runs.
    emit questions->activated(2);
    QCOMPARE(window.focusWidget(), box(window, u"Text1"_s));
}

// Each row fills in just enough to trip one check, which shows the order the window checks in:
// question, answer, then the two passwords. For example, "no answer, passwords differ" gets the
// answer message, not the mismatch one. Every message ends in a space and is compared exactly.
void tst_Pass::refusalsInOrder_data()
{
    QTest::addColumn<int>("question");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("repeat");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    const QString noQuestion = u"سوال امنيتي را وارد كنيد "_s;
    const QString noAnswer = u"جواب امنيتي را وارد كنيد "_s;
    const QString noPassword = u"رمز عبور را وارد كنيد "_s;
    const QString mismatch = u"رمز عبور هماهنگ نيست "_s;
    QTest::newRow("nothing filled") << -1 << u""_s << u""_s << u""_s << noQuestion << u"Combo1"_s;
    QTest::newRow("no question") << -1 << u"a"_s << u"p"_s << u"p"_s << noQuestion << u"Combo1"_s;
    QTest::newRow("no answer, passwords differ") << 0 << u""_s << u"p"_s << u"q"_s << noAnswer << u"Text1"_s;
    QTest::newRow("no password") << 0 << u"a"_s << u""_s << u"p"_s << noPassword << u"Text2"_s;
    // An empty repeat box gets the same message and the same focus as an empty password box.
    QTest::newRow("no repeat") << 0 << u"a"_s << u"p"_s << u""_s << noPassword << u"Text2"_s;
    // The match check compares the text as typed, so a trailing blank or a change of letter case
    // makes the passwords differ. Successful saves, by contrast, store the password trimmed.
    QTest::newRow("trailing blank in one") << 0 << u"a"_s << u"p "_s << u"p"_s << mismatch << u"Text2"_s;
    QTest::newRow("letter case") << 7 << u"a"_s << u"Pass"_s << u"pass"_s << mismatch << u"Text2"_s;
}

void tst_Pass::refusalsInOrder()
{
    QFETCH(int, question);
    QFETCH(QString, answer);
    QFETCH(QString, password);
    QFETCH(QString, repeat);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    TestProgramFolder folder;
    Pass window;
    openWindow(window);
    fill(window, question, answer, password, repeat);
    // The answerer is armed before the click, since the warning box appears during the click.
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Ok);
    QTest::mouseClick(control(window, u"Button_Change"_s), Qt::LeftButton);

    QTRY_COMPARE_WITH_TIMEOUT(answerer.seen().size(), 1, PatienceMs);
    const ModalAnswerer::SeenBox &seen = answerer.seen().constFirst();
    QCOMPARE(seen.text, message);
    QCOMPARE(seen.icon, QMessageBox::Warning);
    QVERIFY(seen.title.isEmpty());
    QVERIFY(seen.textAlignment & Qt::AlignRight);
    // The focus column names the control that the window sends focus back to after the warning.
    QCOMPARE(window.focusWidget()->objectName(), focus);
    QVERIFY(window.isVisible());
    QCOMPARE(box(window, u"Text2"_s)->text(), password); // the boxes keep their contents
    QCOMPARE(box(window, u"Text3"_s)->text(), repeat);
    // After a refusal, the stored password is still the starting one.
    QVERIFY(signInPasswordIs(u"1"_s));
}

void tst_Pass::enterInTheBoxesRunsTheChange_data()
{
    QTest::addColumn<QString>("boxName");
    QTest::newRow("answer") << u"Text1"_s;
    QTest::newRow("password") << u"Text2"_s;
    QTest::newRow("repeat") << u"Text3"_s;
}

// Return in any of the three boxes runs the same checks as the button. With no question chosen,
// the first check refuses at once, so nothing is written and exactly one box shows up during the
// key press.
void tst_Pass::enterInTheBoxesRunsTheChange()
{
    QFETCH(QString, boxName);
    TestProgramFolder folder;
    Pass window;
    openWindow(window);
    fill(window, -1, u"a"_s, u"p"_s, u"p"_s);
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Ok);
    box(window, boxName)->setFocus();
    QTest::keyClick(box(window, boxName), Qt::Key_Return);
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().constFirst().text, u"سوال امنيتي را وارد كنيد "_s);
}

void tst_Pass::changeThenSignInWithTheTrimmedPassword()
{
    // The inner block destroys the window before the table is reopened and the login window is
    // built.
    TestProgramFolder folder;
    {
        Pass window;
        openWindow(window);
        // Question index 1 is stored as that item's full text, number included. Blanks at both
        // ends of the answer and the password are dropped, but the blank inside "new pass" is
        // kept.
        fill(window, 1, u"  Tehran  "_s, u"  new pass  "_s, u"  new pass  "_s);
        ModalAnswerer answerer;
        answerer.answer(QMessageBox::Ok);
        QTest::mouseClick(control(window, u"Button_Change"_s), Qt::LeftButton);
        // The change runs on a worker; its end comes through the event loop.
        QTRY_COMPARE_WITH_TIMEOUT(answerer.seen().size(), 1, PatienceMs);
        QCOMPARE(answerer.seen().constFirst().text, u"رمز عبور با موفقيت تغيير يافت "_s);
        QCOMPARE(answerer.seen().constFirst().icon, QMessageBox::Information);
        QVERIFY(!window.isVisible());
        QCOMPARE(window.result(), int(QDialog::Accepted));
    }
    auto users = OpenUserTable();
    const RecordSet &row = users->recordset();
    QCOMPARE(row.text(u"UserName"_s), u"admin"_s);
    QCOMPARE(row.text(u"Question"_s), u"2. نام مسن ترين فرد فاميل دورتون چيه؟"_s);
    // Recovery from the question and the trimmed answer "Tehran" gives back the trimmed password.
    QCOMPARE(SignInRecord::recoverPassword(row, row.text(u"Question"_s), u"Tehran"_s), u"new pass"_s);

    Login login;
    QWidget mainWindow;
    // The factory hands back a local widget, so a successful sign-in shows up as mainWindow()
    // returning it.
    login.setMainWindowFactory([&mainWindow] { return &mainWindow; });
    QVERIFY(login.Form_Load());
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Ok);
    auto *password = login.findChild<QLineEdit *>(u"Text1"_s);
    // The old password brings one warning box and no main window.
    password->setText(u"1"_s); // the old password no longer signs in
    login.Button_Login_Click();
    QTRY_VERIFY(!login.isSigningIn());
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(login.mainWindow(), nullptr);
    // Sign-in also trims, so " new pass " is accepted and the box count stays at 1.
    password->setText(u" new pass "_s);
    login.Button_Login_Click();
    QTRY_VERIFY(!login.isSigningIn());
    QCOMPARE(login.mainWindow(), &mainWindow);
    QCOMPARE(answerer.seen().size(), 1);
}

// The test scans the text of every column for the plain password and answer, ignoring case.
// passwordMatches still accepts the password, so what is stored can be checked against but does
// not hold either one as plain text.
void tst_Pass::secretsAreNotReadableInTheDatabase()
{
    TestProgramFolder folder;
    const QString password = u"Zebra-Pass-731"_s;
    const QString answer = u"Isfahan-Answer"_s;
    {
        Pass window;
        openWindow(window);
        fill(window, 4, answer, password, password);
        ModalAnswerer answerer;
        answerer.answer(QMessageBox::Ok);
        QTest::mouseClick(control(window, u"Button_Change"_s), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(window.result(), int(QDialog::Accepted), PatienceMs);
    }
    auto users = OpenUserTable(); // the decrypted table
    const RecordSet &rows = users->recordset();
    // The change updates the single user row; it adds no second row.
    QCOMPARE(rows.recordCount(), 1);
    for (int column = 0; column < rows.fieldNames().size(); ++column) {
        const QString stored = rows.text(column);
        QVERIFY2(!stored.contains(password, Qt::CaseInsensitive), qPrintable(stored));
        QVERIFY2(!stored.contains(answer, Qt::CaseInsensitive), qPrintable(stored));
    }
    QVERIFY(SignInRecord::passwordMatches(rows, password));
}

// The blank check sees "   " as filled in, so it passes, but trimming stores an empty answer.
// Recovery then works with a null answer.
void tst_Pass::answerOfBlanksIsStoredEmpty()
{
    TestProgramFolder folder;
    {
        Pass window;
        openWindow(window);
        fill(window, 0, u"   "_s, u"x"_s, u"x"_s);
        ModalAnswerer answerer;
        answerer.answer(QMessageBox::Ok);
        QTest::mouseClick(control(window, u"Button_Change"_s), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(window.result(), int(QDialog::Accepted), PatienceMs);
    }
    auto users = OpenUserTable();
    const RecordSet &row = users->recordset();
    QCOMPARE(SignInRecord::recoverPassword(row, row.text(u"Question"_s), QString()), u"x"_s);
}

// An empty cause always passes the contains check, because QString::contains of an empty string is
// true. Only "held" has a cause worth looking for.
void tst_Pass::failedWriteKeepsTheWindowOpen_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("cause"); // part of the message after the prefix
    QTest::newRow("row deleted while the window is open") << u"deleted"_s << QString();
    QTest::newRow("database missing") << u"missing"_s << QString();
    // The cause is told in Persian, not in the engine's words ("database is locked").
    QTest::newRow("another program writes") << u"held"_s << u"فعلاً قفل است"_s;
}

void tst_Pass::failedWriteKeepsTheWindowOpen()
{
    QFETCH(QString, kind);
    QFETCH(QString, cause);
    TestProgramFolder folder;
    // The file is removed before the window opens, so opening still succeeds and the failure comes
    // at the write.
    if (kind == u"missing"_s)
        QVERIFY(QFile::remove(folder.databasePath()));
    Pass window;
    openWindow(window);
    // The row is deleted after the window has loaded, so it is the write that fails.
    if (kind == u"deleted"_s) {
        auto users = OpenUserTable();
        QVERIFY(users->recordset().deleteCurrent());
    }
    std::unique_ptr<DatabaseHolder> other;
    if (kind == u"held"_s) {
        // The holder lives in the unique_ptr until the test ends, which keeps the database held
        // past the failed write.
        other = std::make_unique<DatabaseHolder>(folder.databasePath(), DatabaseHolder::Mode::Hold);
        QVERIFY(other->isReady());
    }
    fill(window, 0, u"a"_s, u"p"_s, u"p"_s);
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Ok);
    QTest::mouseClick(control(window, u"Button_Change"_s), Qt::LeftButton);

    QTRY_COMPARE_WITH_TIMEOUT(answerer.seen().size(), 1, PatienceMs);
    QVERIFY2(answerer.seen().constFirst().text.startsWith(ChangeFailedPrefix),
             qPrintable(answerer.seen().constFirst().text));
    QVERIFY2(answerer.seen().constFirst().text.contains(cause),
             qPrintable(answerer.seen().constFirst().text));
    QCOMPARE(answerer.seen().constFirst().icon, QMessageBox::Warning);
    QVERIFY(window.isVisible());
    // The window stays open and rejected, so the user can try again.
    QCOMPARE(window.result(), int(QDialog::Rejected));
}

// The change runs on a worker behind the progress window. Another program holds the database's
// write lock until the change gives up; meanwhile a window nobody asked for (a late answer of
// the update check, say) waits, and opens only after the change has told its end.
void tst_Pass::unaskedWindowsWaitForTheChange()
{
    TestProgramFolder folder;
    Pass window;
    openWindow(window);
    DatabaseHolder other(folder.databasePath(), DatabaseHolder::Mode::Hold);
    QVERIFY(other.isReady());
    fill(window, 0, u"a"_s, u"p"_s, u"p"_s);
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Ok);
    QTest::mouseClick(control(window, u"Button_Change"_s), Qt::LeftButton);

    // The progress dialog becoming the active modal widget shows that the worker is running the
    // change.
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QProgressDialog *>(QApplication::activeModalWidget()), PatienceMs);
    std::optional<qsizetype> boxesBefore;
    // The callback records the box count when it runs. Right after open returns it has not run, so
    // it was held back.
    UnaskedWindows::open(&window, [&] { boxesBefore = answerer.seen().size(); });
    QVERIFY(!boxesBefore);

    QTRY_VERIFY_WITH_TIMEOUT(boxesBefore.has_value(), PatienceMs);
    // It ran only after exactly one box, the failure message, had been shown.
    QCOMPARE(*boxesBefore, 1);
    QVERIFY(answerer.seen().constFirst().text.startsWith(ChangeFailedPrefix));
    QVERIFY(window.isVisible());
    QVERIFY(signInPasswordIs(u"1"_s));
}

void tst_Pass::escapeClosesWithoutWriting()
{
    TestProgramFolder folder;
    Pass window;
    openWindow(window);
    fill(window, 0, u"a"_s, u"p"_s, u"p"_s);
    box(window, u"Text2"_s)->setFocus();
    // Escape pressed in a line edit reaches the dialog, which closes it as rejected and writes
    // nothing.
    QTest::keyClick(box(window, u"Text2"_s), Qt::Key_Escape);
    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), int(QDialog::Rejected));
    QVERIFY(signInPasswordIs(u"1"_s));
}

void tst_Pass::showPasswordTogglesBothBoxes()
{
    TestProgramFolder folder;
    Pass window;
    openWindow(window);
    auto *show = window.findChild<QCheckBox *>(u"Check1"_s);
    QCOMPARE(show->toolTip(), u"نمايش"_s);
    // Each click flips both password boxes together: the first click shows the text, the second
    // hides it again. Focus goes back to the password box after each click.
    for (const auto mode : {QLineEdit::Normal, QLineEdit::Password}) {
        QTest::mouseClick(show, Qt::LeftButton);
        QCOMPARE(box(window, u"Text2"_s)->echoMode(), mode);
        QCOMPARE(box(window, u"Text3"_s)->echoMode(), mode);
        QCOMPARE(window.focusWidget(), box(window, u"Text2"_s));
    }
}

// The generator button opens a dialog of class Create whose parent is this window. The handler
// records that parent and rejects the dialog so the modal returns. The QCOMPARE needs no wait,
// since the dialog opens and closes within the click.
void tst_Pass::generatorOpensOwnedByTheWindow()
{
    TestProgramFolder folder;
    Pass window;
    openWindow(window);
    ModalAnswerer answerer;
    QWidget *owner = nullptr;
    answerer.handle([&owner](QWidget *opened) {
        owner = opened->parentWidget();
        qobject_cast<QDialog *>(opened)->reject();
    });
    QTest::mouseClick(control(window, u"AeroButton1"_s), Qt::LeftButton);
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().constFirst().className, u"Create"_s);
    QCOMPARE(owner, &window);
    QVERIFY(window.isVisible());
}

KORVEL_TEST_MAIN(tst_Pass)
#include "tst_Pass.moc"

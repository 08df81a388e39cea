/*
 * Tests the password-recovery dialog Restore by driving it as a user would. storeSecrets writes a
 * password, question and answer into the user table of a fresh TestProgramFolder. RecoveryWindow
 * opens the dialog and finds its widgets by object name, and its check() picks a question, types
 * an answer and clicks the check button while a ModalAnswerer closes the message box that follows.
 * Each test builds its folder before the window, so the window reads the table that folder holds.
 * The cases cover the message and icon for right, wrong and missing input, the revealed password
 * area, the clipboard copy, Escape, Enter, and opening from the sign-in window.
 */
#include "ModalAnswerer.h"
#include "TestEnvironment.h"
#include "TestProgramFolder.h"
#include "UserTable.h"
#include "credentials/SignInRecord.h"
#include "credentials/VaultKey.h"
#include "signin/Login.h"
#include "signin/Restore.h"
#include "signin/SecurityQuestions.h"

#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

// The password storeSecrets seals into the user row; a right answer must put exactly this text in
// the password box.
const QString StoredPassword = u"Secret 9"_s;
// Index into both SecurityQuestions() and the window's question combo; checks_data uses
// StoredQuestion + 1 as a question that does not match.
const int StoredQuestion = 2;
const QString StoredAnswer = u"Tehran"_s;
// Expected when no question is chosen or the answer box is empty, as in the "no question" and
// "empty answer" rows.
const QString AskRefusal = u"لطفاً سوال و جواب امنيتي را وارد کنيد "_s;
// Expected for every mismatch: letter case, another question, blanks only, the shipped user and a
// removed database.
const QString WrongRefusal = u"اطلاعات وارد شده اشتباه است "_s;
// checks() treats seeing this message as the sign that the password was revealed.
const QString Revealed = u"شما با موفقيت به رمز عبور دست پيدا كرديد "_s;

// Seals the row with a fresh salt from VaultKey::newSalt; a failing QVERIFY only returns from this
// helper, so the calling test records the failure but keeps running.
void storeSecrets()
{
    auto users = OpenUserTable();
    QVERIFY(SignInRecord::store(users->recordset(), StoredPassword, SecurityQuestions().at(StoredQuestion),
                                StoredAnswer, VaultKey::newSalt()));
}

// Drives one open recovery window.
struct RecoveryWindow
{
    // Members are initialised in declaration order, so the window must stay declared before the
    // findChild lookups that search it; each lookup is null if no child has that object name.
    Restore window;
    QComboBox *question = window.findChild<QComboBox *>(u"Combo1"_s);
    QLineEdit *answer = window.findChild<QLineEdit *>(u"Text1"_s);
    QLineEdit *password = window.findChild<QLineEdit *>(u"Text3"_s);
    QWidget *checkButton = window.findChild<QWidget *>(u"Button_Restore"_s);
    QWidget *copy = window.findChild<QWidget *>(u"AeroButton1"_s);

    // Waiting for activation lets the focus checks see the window's real focus widget; if it never
    // activates, this only warns and the later comparisons report the failure.
    RecoveryWindow()
    {
        window.show();
        if (!QTest::qWaitForWindowActive(&window, PatienceMs))
            qWarning("the recovery window did not become active");
    }

    // Chooses the question, types the answer and presses the check button; returns the box seen.
    ModalAnswerer::SeenBox check(int questionIndex, const QString &typed)
    {
        // The answerer is armed before the click because the box is modal: mouseClick does not
        // return until the box is closed. value(0) gives a default SeenBox when no box appeared,
        // so the caller's comparisons fail instead of reading past the list.
        question->setCurrentIndex(questionIndex);
        answer->setText(typed);
        ModalAnswerer answerer;
        answerer.answer(QMessageBox::Ok);
        QTest::mouseClick(checkButton, Qt::LeftButton);
        return answerer.seen().value(0);
    }

    // Revealed needs both the grown frame height Restore::RevealedHeight and the Frame2 group
    // ending above the window's bottom edge; opensShortWithNothingChosen checks the opposite,
    // Frame2 starting at or below that edge.
    bool isRevealed() const
    {
        return window.frameGeometry().height() == Restore::RevealedHeight &&
               window.findChild<QGroupBox *>(u"Frame2"_s)->geometry().bottom() < window.height();
    }
};

} // namespace

class tst_Restore : public QObject
{
    Q_OBJECT
private slots:
    void opensShortWithNothingChosen();
    void checks_data();
    void checks();
    void revealedStaysRevealedAfterAWrongAnswer();
    void copyPutsExactlyThePasswordOnTheClipboard();
    void copyWithNothingRevealedDoesNothing();
    void shippedUserHasNoQuestionToMatch();
    void unreadableDatabaseMatchesNothing();
    void escapeClosesFromTheAnswerBox();
    void choosingAQuestionThenEnterInTheAnswerBoxChecks();
    void signInLinkOpensRecoveryOwnedBySignIn();
};

void tst_Restore::opensShortWithNothingChosen()
{
    TestProgramFolder folder;
    RecoveryWindow recovery;
    QCOMPARE(recovery.window.windowTitle(), u"بازيابي رمز"_s);
    // Eight questions, the same bound shippedUserHasNoQuestionToMatch loops over.
    QCOMPARE(recovery.question->count(), 8);
    QCOMPARE(recovery.question->currentIndex(), -1);
    QVERIFY(recovery.password->isReadOnly());
    QVERIFY(!recovery.isRevealed());
    QVERIFY(recovery.window.findChild<QGroupBox *>(u"Frame2"_s)->geometry().top() >=
            recovery.window.height());
    QCOMPARE(recovery.window.focusWidget(), recovery.question);
}

void tst_Restore::checks_data()
{
    QTest::addColumn<int>("question");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("answerAfter");
    // Blanks around the answer are trimmed so it matches, but letter case is not folded, as the
    // next row shows. The answer box is emptied after every check except "no question", where the
    // typed text stays.
    QTest::newRow("right, extra blanks") << StoredQuestion << u"  Tehran  "_s << Revealed << u""_s;
    QTest::newRow("letter case") << StoredQuestion << u"tehran"_s << WrongRefusal << u""_s;
    QTest::newRow("other question") << StoredQuestion + 1 << StoredAnswer << WrongRefusal << u""_s;
    QTest::newRow("empty answer") << StoredQuestion << u""_s << AskRefusal << u""_s;
    QTest::newRow("no question") << -1 << StoredAnswer << AskRefusal << StoredAnswer;
    // Blanks only draw the wrong-answer message, not the ask message that a truly empty box gets.
    QTest::newRow("blanks only") << StoredQuestion << u"   "_s << WrongRefusal << u""_s;
}

// The message alone decides the expected icon, password text, window size and focus.
void tst_Restore::checks()
{
    QFETCH(int, question);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, answerAfter);
    TestProgramFolder folder;
    storeSecrets();
    RecoveryWindow recovery;
    const ModalAnswerer::SeenBox seen = recovery.check(question, typed);
    QCOMPARE(seen.text, message);
    QVERIFY(seen.title.isEmpty());
    QVERIFY(seen.textAlignment & Qt::AlignRight);
    QCOMPARE(recovery.answer->text(), answerAfter);
    // The chosen question, including -1 for none, survives the check.
    QCOMPARE(recovery.question->currentIndex(), question);
    const bool revealed = message == Revealed;
    QCOMPARE(seen.icon, revealed ? QMessageBox::Information : QMessageBox::Warning);
    QCOMPARE(recovery.password->text(), revealed ? StoredPassword : QString());
    QCOMPARE(recovery.isRevealed(), revealed);
    if (revealed)
        QCOMPARE(recovery.window.focusWidget(), recovery.copy);
    QVERIFY(recovery.window.isVisible());
}

// A later wrong answer clears only the answer box; the revealed password and the grown window
// stay.
void tst_Restore::revealedStaysRevealedAfterAWrongAnswer()
{
    TestProgramFolder folder;
    storeSecrets();
    RecoveryWindow recovery;
    QCOMPARE(recovery.check(StoredQuestion, StoredAnswer).text, Revealed);
    QCOMPARE(recovery.check(StoredQuestion, u"wrong"_s).text, WrongRefusal);
    QCOMPARE(recovery.password->text(), StoredPassword);
    QVERIFY(recovery.isRevealed());
    QVERIFY(recovery.answer->text().isEmpty());
}

void tst_Restore::copyPutsExactlyThePasswordOnTheClipboard()
{
    TestProgramFolder folder;
    storeSecrets();
    // The clipboard is first filled with other text, so finding the password there proves the copy
    // wrote it; the copy also accepts and closes the dialog.
    QGuiApplication::clipboard()->setText(u"something else"_s);
    RecoveryWindow recovery;
    QCOMPARE(recovery.check(StoredQuestion, StoredAnswer).text, Revealed);
    QTest::mouseClick(recovery.copy, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), StoredPassword);
    QVERIFY(!recovery.window.isVisible());
    QCOMPARE(recovery.window.result(), int(QDialog::Accepted));
}

// With nothing revealed, copy leaves the clipboard and the open window as they were.
void tst_Restore::copyWithNothingRevealedDoesNothing()
{
    TestProgramFolder folder;
    QGuiApplication::clipboard()->setText(u"untouched"_s);
    RecoveryWindow recovery;
    QTest::mouseClick(recovery.copy, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"untouched"_s);
    QVERIFY(recovery.window.isVisible());
}

// No storeSecrets here: for the shipped table, answer "1" fails for every one of the eight
// questions and no password appears.
void tst_Restore::shippedUserHasNoQuestionToMatch()
{
    TestProgramFolder folder;
    RecoveryWindow recovery;
    for (int question = 0; question < 8; ++question)
        QCOMPARE(recovery.check(question, u"1"_s).text, WrongRefusal);
    QVERIFY(recovery.password->text().isEmpty());
}

void tst_Restore::unreadableDatabaseMatchesNothing()
{
    TestProgramFolder folder;
    storeSecrets();
    // With the database file gone the window reads no row, so even the right pair is refused as
    // wrong.
    QVERIFY(QFile::remove(folder.databasePath()));
    RecoveryWindow recovery;
    QCOMPARE(recovery.check(StoredQuestion, StoredAnswer).text, WrongRefusal);
}

void tst_Restore::escapeClosesFromTheAnswerBox()
{
    TestProgramFolder folder;
    RecoveryWindow recovery;
    recovery.answer->setFocus();
    QTest::keyClick(recovery.answer, Qt::Key_Escape);
    QVERIFY(!recovery.window.isVisible());
}

void tst_Restore::choosingAQuestionThenEnterInTheAnswerBoxChecks()
{
    TestProgramFolder folder;
    storeSecrets();
    RecoveryWindow recovery;
    recovery.question->setFocus();
    recovery.question->setCurrentIndex(StoredQuestion);
    // setCurrentIndex alone does not emit activated, which Qt emits only on user choice, so it is
    // emitted here to move the focus to the answer box as a pick would.
    emit recovery.question->activated(StoredQuestion);
    QCOMPARE(recovery.window.focusWidget(), recovery.answer);

    QTest::keyClicks(recovery.answer, StoredAnswer);
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Ok);
    // Return in the answer box runs the same check as the button: exactly one box, and it reveals
    // the password.
    QTest::keyClick(recovery.answer, Qt::Key_Return);
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().constFirst().text, Revealed);
    QCOMPARE(recovery.password->text(), StoredPassword);
}

void tst_Restore::signInLinkOpensRecoveryOwnedBySignIn()
{
    TestProgramFolder folder;
    Login login;
    QVERIFY(login.Form_Load());
    login.show();
    ModalAnswerer answerer;
    QWidget *owner = nullptr;
    // The handler runs while the opened dialog is modal inside the click; it records the dialog's
    // parent and rejects it so the click can return.
    answerer.handle([&owner](QWidget *opened) {
        owner = opened->parentWidget();
        qobject_cast<QDialog *>(opened)->reject();
    });
    QTest::mouseClick(login.findChild<QWidget *>(u"Button_Restore"_s), Qt::LeftButton);
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().constFirst().className, u"Restore"_s);
    QCOMPARE(owner, &login);
}

KORVEL_TEST_MAIN(tst_Restore)
#include "tst_Restore.moc"

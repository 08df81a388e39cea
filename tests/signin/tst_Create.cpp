/*
 * Drives the password generator window through its widgets, found by object name, and checks
 * length checking, generation, copy, save, clear and Escape. GeneratorWindow shows one window and
 * wraps its clicks and typing. ModalAnswerer answers the boxes and dialogs that a step opens and
 * records what it saw, so each test sets its answers before the click that opens them. The length
 * box is checked when focus leaves it, and acceptedLength() keeps the last length that passed that
 * check.
 */
#include "ModalAnswerer.h"
#include "TestEnvironment.h"
#include "signin/Create.h"
#include "ui/ReadingOrder.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>

using namespace Qt::StringLiterals;

namespace {

// The refusals as they read from the right: the full stop at the sentence's end.
const QString RangeRefusal = u"تعداد کاراکترها بايد بين 6 تا 33 باشد."_s;
// These exact texts are compared with the boxes shown for a blank length, for no character class
// and for saving with nothing selected.
const QString NoLengthRefusal = u"لطفا تعداد کاراکتر مورد نظر را مشخص کنيد."_s;
const QString NoClassRefusal = u"هيچ گزينه اي براي ساخت پسورد انتخاب نشده است."_s;
const QString NoSelectionRefusal = u"هيچ پسوردي انتخاب نشده است."_s;
// The pool with every class ticked holds 10 digits, 26 lower-case letters, 26 upper-case letters
// and the 11 other characters, 73 in all.
const QString AllClassesPool = u"0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ!@#$%^&*-_="_s;

// Drives one open generator window.
struct GeneratorWindow
{
    Create window;
    // The widgets are looked up once the window exists; a renamed widget leaves a null pointer
    // here, and the first use then fails.
    QLineEdit *length = window.findChild<QLineEdit *>(u"txtChars"_s);
    QCheckBox *all = window.findChild<QCheckBox *>(u"chkAll"_s);
    QLineEdit *others = window.findChild<QLineEdit *>(u"txtMisc"_s);
    QListWidget *list = window.findChild<QListWidget *>(u"txtpword"_s);

    GeneratorWindow()
    {
        window.show();
        // The window must be active for focus and Tab to behave as they do for a user; a timeout
        // only warns.
        if (!QTest::qWaitForWindowActive(&window, PatienceMs))
            qWarning("the generator window did not become active");
    }

    QCheckBox *option(int i) const { return window.findChild<QCheckBox *>(u"chkOpt(%1)"_s.arg(i)); }
    QWidget *button(const QString &name) const { return window.findChild<QWidget *>(name); }
    void click(const QString &name) const { QTest::mouseClick(button(name), Qt::LeftButton); }

    // Generates one string and chooses it in the list; returns it (empty when none came).
    QString generateAndChoose() const
    {
        click(u"cmdGen"_s);
        if (list->count() == 0)
            return {};
        // The newest string is the last row, so choosing it makes it the current item for Copy and
        // Save.
        list->setCurrentRow(list->count() - 1);
        return list->currentItem()->text();
    }

    // Types `text` into the length box and leaves it with Tab.
    void leaveLength(const QString &text) const
    {
        length->setFocus();
        length->setText(text);
        // Tab moves focus out of the box, and that runs the length check.
        QTest::keyClick(length, Qt::Key_Tab);
    }

    // Saves the selected item, choosing `path` in the save dialog; returns the path it offered.
    QString saveTo(ModalAnswerer &answerer, const QString &path) const
    {
        QString offered;
        // Any window that is not a file dialog is closed. For the file dialog, the handler records
        // the file it first offered, types the path into its name box and accepts.
        answerer.handle([&offered, path](QWidget *opened) {
            auto *dialog = qobject_cast<QFileDialog *>(opened);
            if (!dialog) {
                opened->close();
                return;
            }
            offered = dialog->selectedFiles().value(0);
            dialog->findChild<QLineEdit *>(u"fileNameEdit"_s)->setText(path); // as typed by the user
            static_cast<QDialog *>(dialog)->accept(); // as the dialog's Save button does
        });
        // The Ok answer is for the box that reports the result after the dialog closes.
        answerer.answer(QMessageBox::Ok);
        QTest::mouseClick(button(u"cmdSave"_s), Qt::LeftButton);
        return offered;
    }
};

} // namespace

class tst_Create : public QObject
{
    Q_OBJECT
private slots:
    void opensInItsDesignState();
    void lengthCheck_data();
    void lengthCheck();
    void selectAllAndTheOtherCharactersBox();
    void generateRefusals_data();
    void generateRefusals();
    void generatesFromTheWholePool();
    void aTypedLengthCountsWhenGenerateIsClicked();
    void copyPutsTheChosenStringOnTheClipboard();
    void saveWithNothingSelected();
    void savingTwiceGivesTwoIdenticalLines();
    void cancelledSaveWritesNothing();
    void failedSaveIsReported();
    void clearEmptiesTheList();
    void escapeFromTheListCloses();
};

void tst_Create::opensInItsDesignState()
{
    GeneratorWindow generator;
    QCOMPARE(generator.window.windowTitle(), u"پسورد ساز"_s);
    QCOMPARE(generator.length->text(), u"10"_s);
    QCOMPARE(generator.window.acceptedLength(), u"10"_s);
    QCOMPARE(generator.length->maxLength(), 2);
    // In the design state, options 0 and 2 are ticked. The other-characters box stays disabled
    // because option 3, which enables it, is off.
    const bool ticked[] = {true, false, true, false};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(generator.option(i)->isChecked(), ticked[i]);
    QVERIFY(!generator.all->isChecked());
    QCOMPARE(generator.others->text(), u"!@#$%^&*-_="_s);
    QVERIFY(!generator.others->isEnabled());
    QCOMPARE(generator.list->count(), 0);
}

void tst_Create::lengthCheck_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("length"); // the length accepted, empty when refused
    // 6 and 33 are the ends of the accepted range. "06" is refused although its value is 6.
    // Persian and Arabic-Indic digits are accepted and stored as Latin digits, while Persian 5
    // falls below the range.
    QTest::newRow("6") << u"6"_s << u"6"_s;
    QTest::newRow("33") << u"33"_s << u"33"_s;
    QTest::newRow("5") << u"5"_s << QString();
    QTest::newRow("34") << u"34"_s << QString();
    QTest::newRow("06") << u"06"_s << QString();
    QTest::newRow("empty") << u""_s << QString();
    QTest::newRow("letters") << u"ab"_s << QString();
    // The box shows Persian digits; they are typed back as well.
    QTest::newRow("Persian 12") << u"۱۲"_s << u"12"_s;
    QTest::newRow("Arabic-Indic 7") << u"٧"_s << u"7"_s;
    QTest::newRow("Persian 5") << u"۵"_s << QString();
}

void tst_Create::lengthCheck()
{
    QFETCH(QString, typed);
    QFETCH(QString, length);
    const bool accepted = !length.isEmpty();
    GeneratorWindow generator;
    // Starting from an accepted 20 lets a refusal be told apart from the design value 10.
    generator.leaveLength(u"20"_s);
    QCOMPARE(generator.window.acceptedLength(), u"20"_s);

    ModalAnswerer answerer;
    if (!accepted)
        answerer.answer(QMessageBox::Ok);
    generator.leaveLength(typed);

    if (accepted) {
        QCOMPARE(answerer.seen().size(), 0);
        QCOMPARE(generator.window.acceptedLength(), length);
        return;
    }
    QCOMPARE(answerer.seen().size(), 1);
    const ModalAnswerer::SeenBox &seen = answerer.seen().constFirst();
    // A refusal is a warning box with left-aligned text. The box then shows "10" again and keeps
    // the focus, while acceptedLength stays "20".
    QCOMPARE(seen.text, RangeRefusal);
    QCOMPARE(seen.title, u"خطا"_s);
    QCOMPARE(seen.icon, QMessageBox::Warning);
    QVERIFY(seen.textAlignment & Qt::AlignLeft);
    QCOMPARE(generator.length->text(), u"10"_s);
    QCOMPARE(generator.window.focusWidget(), generator.length);
    // Generation keeps using the last length that passed the check.
    QCOMPARE(generator.window.acceptedLength(), u"20"_s);
    generator.click(u"cmdGen"_s);
    QCOMPARE(generator.list->count(), 1);
    // The generated string uses the kept 20, not the "10" on display.
    QCOMPARE(generator.list->item(0)->text().size(), 20);
}

void tst_Create::selectAllAndTheOtherCharactersBox()
{
    GeneratorWindow generator;
    // Ticking select-all ticks all four classes and enables the other-characters box; unticking it
    // clears them all and disables the box.
    QTest::mouseClick(generator.all, Qt::LeftButton);
    for (int i = 0; i < 4; ++i)
        QVERIFY(generator.option(i)->isChecked());
    QVERIFY(generator.others->isEnabled());

    QTest::mouseClick(generator.all, Qt::LeftButton);
    for (int i = 0; i < 4; ++i)
        QVERIFY(!generator.option(i)->isChecked());
    QVERIFY(!generator.others->isEnabled());

    // Ticking option 3 alone also enables the box.
    QTest::mouseClick(generator.option(3), Qt::LeftButton);
    QVERIFY(generator.others->isEnabled());
    QVERIFY(!generator.all->isChecked()); // the class boxes never change the select-all box
}

void tst_Create::generateRefusals_data()
{
    QTest::addColumn<QList<bool>>("ticked");
    QTest::addColumn<QString>("others");
    QTest::addColumn<QString>("lengthText");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("icon");
    QTest::newRow("no class") << QList<bool>{false, false, false, false} << u"!"_s << u"10"_s
                              << NoClassRefusal << int(QMessageBox::Critical);
    // Option 3 with an empty other-characters box counts as no class. No class gives a Critical
    // box, while a blank length gives a Warning.
    QTest::newRow("only other characters, box empty")
        << QList<bool>{false, false, false, true} << u""_s << u"10"_s << NoClassRefusal
        << int(QMessageBox::Critical);
    QTest::newRow("length box blank") << QList<bool>{true, false, false, false} << u"!"_s << u" "_s
                                      << NoLengthRefusal << int(QMessageBox::Warning);
}

void tst_Create::generateRefusals()
{
    QFETCH(QList<bool>, ticked);
    QFETCH(QString, others);
    QFETCH(QString, lengthText);
    QFETCH(QString, message);
    QFETCH(int, icon);
    GeneratorWindow generator;
    for (int i = 0; i < 4; ++i)
        generator.option(i)->setChecked(ticked[i]);
    generator.others->setText(others);
    generator.length->setText(lengthText); // set without leaving the box
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Ok);
    generator.click(u"cmdGen"_s);
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().constFirst().text, message);
    QCOMPARE(answerer.seen().constFirst().title, u"خطا"_s);
    QCOMPARE(int(answerer.seen().constFirst().icon), icon);
    QCOMPARE(generator.list->count(), 0);
}

void tst_Create::generatesFromTheWholePool()
{
    GeneratorWindow generator;
    generator.leaveLength(u"33"_s);
    QTest::mouseClick(generator.all, Qt::LeftButton);
    // 33 is the largest accepted length. Every drawn character must come from the 73-character
    // pool.
    QCOMPARE(AllClassesPool.size(), 73);
    for (int i = 0; i < 3; ++i)
        generator.click(u"cmdGen"_s);
    QCOMPARE(generator.list->count(), 3);
    for (int i = 0; i < 3; ++i) {
        const QString drawn = generator.list->item(i)->text();
        QCOMPARE(drawn.size(), 33);
        for (const QChar c : drawn)
            QVERIFY2(AllClassesPool.contains(c), qPrintable(drawn));
    }
    // Two independent 33-character draws from 73 characters match with a chance of 1 in 73^33, so
    // equal strings point to a repeated draw.
    QVERIFY(generator.list->item(0)->text() != generator.list->item(1)->text());
}

void tst_Create::aTypedLengthCountsWhenGenerateIsClicked()
{
    // Clicking the button takes the focus from the length box, which checks the length first.
    GeneratorWindow generator;
    // The typed "24" replaces the selected "10". The click on Generate takes focus from the box,
    // so 24 is checked and accepted before the string is made.
    generator.length->setFocus();
    generator.length->selectAll();
    QTest::keyClicks(generator.length, u"24"_s);
    generator.click(u"cmdGen"_s);
    QCOMPARE(generator.window.acceptedLength(), u"24"_s);
    QCOMPARE(generator.list->count(), 1);
    QCOMPARE(generator.list->item(0)->text().size(), 24);
}

void tst_Create::copyPutsTheChosenStringOnTheClipboard()
{
    GeneratorWindow generator;
    QGuiApplication::clipboard()->setText(u"before"_s);
    // With nothing chosen, Copy leaves the clipboard empty, so "before" must be gone.
    generator.click(u"Copy"_s); // nothing chosen yet
    QVERIFY(QGuiApplication::clipboard()->text().isEmpty());

    generator.click(u"cmdGen"_s);
    generator.click(u"cmdGen"_s);
    QCOMPARE(generator.list->count(), 2);
    // Copying the chosen second row puts its text on the clipboard and leaves the list as it was.
    generator.list->setCurrentRow(1);
    generator.click(u"Copy"_s);
    QCOMPARE(QGuiApplication::clipboard()->text(), generator.list->item(1)->text());
    QCOMPARE(generator.list->count(), 2);
}

void tst_Create::saveWithNothingSelected()
{
    GeneratorWindow generator;
    // Generating does not choose the new row. Saving with nothing chosen shows only the refusal,
    // opens no file dialog and returns focus to the length box.
    generator.click(u"cmdGen"_s);
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Ok);
    generator.click(u"cmdSave"_s);
    QCOMPARE(answerer.seen().size(), 1); // the refusal, no save dialog
    QCOMPARE(answerer.seen().constFirst().text, NoSelectionRefusal);
    QCOMPARE(answerer.seen().constFirst().title, u"خطا"_s);
    QCOMPARE(generator.window.focusWidget(), generator.length);
}

void tst_Create::savingTwiceGivesTwoIdenticalLines()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"saved.txt"_s);
    GeneratorWindow generator;
    const QString drawn = generator.generateAndChoose();
    QVERIFY(!drawn.isEmpty());

    for (int save = 0; save < 2; ++save) {
        // Each save shows two windows: the file dialog first and the result box at index 1.
        ModalAnswerer answerer; // one per save: each save makes its dialog anew
        const QString offered = generator.saveTo(answerer, path);
        // The second dialog opens on the path chosen in the first save.
        if (save == 1)
            QCOMPARE(offered, path); // the second save offers the file chosen first
        QCOMPARE(answerer.seen().size(), 2);
        const ModalAnswerer::SeenBox &seen = answerer.seen().at(1);
        // The result text holds the native path wrapped in LeftToRightRun.
        QCOMPARE(seen.text, u"File "_s + LeftToRightRun(QDir::toNativeSeparators(path)) + u" Saved!"_s);
        QCOMPARE(seen.title, u"انجام شد"_s);
        QCOMPARE(seen.icon, QMessageBox::Information);
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Each save appends one line holding the string in double quotes and ending in CRLF. Two saves
    // therefore give that line twice rather than replacing it.
    const QByteArray line = (u'"' + drawn + u"\"\r\n"_s).toUtf8();
    QCOMPARE(file.readAll(), line + line);
}

void tst_Create::cancelledSaveWritesNothing()
{
    QTemporaryDir dir;
    GeneratorWindow generator;
    QVERIFY(!generator.generateAndChoose().isEmpty());
    ModalAnswerer answerer;
    // Rejecting the dialog ends the save with no result box, so only the dialog is seen.
    answerer.handle([](QWidget *opened) { qobject_cast<QDialog *>(opened)->reject(); });
    generator.click(u"cmdSave"_s);
    QCOMPARE(answerer.seen().size(), 1); // the dialog only
    QVERIFY(QDir(dir.path()).isEmpty());
}

void tst_Create::failedSaveIsReported()
{
    GeneratorWindow generator;
    QVERIFY(!generator.generateAndChoose().isEmpty());
    QTemporaryDir dir;
    ModalAnswerer answerer;
    // The chosen path lies in a folder that does not exist, so the result box reports the failure
    // as a Warning.
    generator.saveTo(answerer, dir.filePath(u"missing-folder/saved.txt"_s));
    QCOMPARE(answerer.seen().size(), 2);
    const ModalAnswerer::SeenBox &seen = answerer.seen().at(1);
    QVERIFY2(seen.text.startsWith(u"فايل ذخيره نشد"_s), qPrintable(seen.text));
    QCOMPARE(seen.title, u"خطا"_s);
    QCOMPARE(seen.icon, QMessageBox::Warning);
}

void tst_Create::clearEmptiesTheList()
{
    GeneratorWindow generator;
    generator.click(u"cmdGen"_s);
    generator.click(u"cmdGen"_s);
    // Clear removes every entry, here two.
    generator.click(u"cmdClear"_s);
    QCOMPARE(generator.list->count(), 0);
}

void tst_Create::escapeFromTheListCloses()
{
    GeneratorWindow generator;
    generator.click(u"cmdGen"_s);
    generator.list->setFocus();
    // Escape pressed while the list has focus closes the whole window.
    QTest::keyClick(generator.list, Qt::Key_Escape);
    QVERIFY(!generator.window.isVisible());
}

KORVEL_TEST_MAIN(tst_Create)
#include "tst_Create.moc"

// korvel-test: threads
#include "ConverterFixture.h"
#include "FileDialogs.h"
#include "KVDC12.h"
#include "KVDC23.h"
#include "Main.h"
#include "ModalAnswerer.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "UrlRecorder.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// The six controls whose enabled state the tests follow, in the order enabledControls reports
// them: the first three serve the open-and-convert step, the last three the save step.
const QStringList StepControls{u"Text1"_s, u"BrowseOpen"_s, u"ConvertDB"_s,
                               u"Text2"_s, u"BrowseSave"_s, u"SaveDB"_s};
// What a fresh window enables, and what it must return to after any refusal at the first step.
const QStringList StartState{u"Text1"_s, u"BrowseOpen"_s, u"ConvertDB"_s};
// Text of the information box shown after a successful conversion, compared verbatim, so its
// leading and trailing spaces matter.
const QString Converted = u" تبديل اطلاعات به نسخه جديد انجام شد "_s;

// Keeps StepControls order, so comparing against a QStringList also checks the order; findChild is
// dereferenced unchecked, so every name must exist in the window.
QStringList enabledControls(QWidget &window)
{
    QStringList enabled;
    for (const QString &name : StepControls) {
        if (window.findChild<QWidget *>(name)->isEnabled())
            enabled << name;
    }
    return enabled;
}

// A line edit is tried first and a label second; a name that is neither dereferences null.
QString text(QWidget &window, const QString &name)
{
    if (auto *box = window.findChild<QLineEdit *>(name))
        return box->text();
    return window.findChild<QLabel *>(name)->text();
}

// QTest delivers a real left click, so the button's clicked signal fires as from a user; a
// disabled button gets nothing, which is why some tests enable buttons by hand first.
void click(QWidget &window, const QString &name)
{
    QTest::mouseClick(window.findChild<QPushButton *>(name), Qt::LeftButton);
}

// Layout 2 gives KVDC12 and any other value gives KVDC23; the window has no parent and is shown
// modeless, so the test can drive it directly.
std::unique_ptr<ConversionWindow> openWindow(int toLayout)
{
    std::unique_ptr<ConversionWindow> window;
    if (toLayout == 2)
        window = std::make_unique<KVDC12>(nullptr);
    else
        window = std::make_unique<KVDC23>(nullptr);
    window->show();
    return window;
}

} // namespace

class tst_ConversionWindows : public QObject
{
    Q_OBJECT

private slots:
    void stepsEnableTheirControlsInTurn_data();
    void stepsEnableTheirControlsInTurn();
    void convertingWithoutAFileRefuses();
    void cancelledDialogsLeaveTheirBoxEmpty_data();
    void cancelledDialogsLeaveTheirBoxEmpty();
    void aRefusedFileStaysAtStepOne();
    void aFailedSaveIsToldAndTheWindowStays();
    void escapeDropsTheWorkAndTheNextOpeningStartsAfresh();
    void aSavedResultEndsTheProgram();
    void aboutTellsFirstThenOpensTheHomePage();
};

// Each row gives the target layout, the caption and the titles the open and save dialogs must
// carry; the rest of the flow is the same for both windows.
void tst_ConversionWindows::stepsEnableTheirControlsInTurn_data()
{
    QTest::addColumn<int>("toLayout");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("openTitle");
    QTest::addColumn<QString>("saveTitle");
    QTest::newRow("KVDC12") << 2 << u"KVDC v1.0 to v2.0"_s << u"وارد کردن فايل پشتيبان نسخه 1 کورول"_s
                            << u"پشتيبان گيري"_s;
    QTest::newRow("KVDC23") << 3 << u"KVDC v2.0 to v3.0"_s << u"Import"_s << u"Export"_s;
}

void tst_ConversionWindows::stepsEnableTheirControlsInTurn()
{
    QFETCH(int, toLayout);
    QFETCH(QString, caption);
    QFETCH(QString, openTitle);
    QFETCH(QString, saveTitle);
    ConverterFixture f;
    // The old file is of the layout one below the target, e.g. toLayout 3 reads a layout-2 file.
    const QString oldFile = f.oldDatabase(toLayout - 1);
    const QString target = f.path(u"converted.dbb"_s);
    auto window = openWindow(toLayout);
    QCOMPARE(window->windowTitle(), caption);
    QCOMPARE(window->layoutDirection(), Qt::LeftToRight);
    // Focus starts on the open button, not on the path box.
    QCOMPARE(window->focusWidget(), window->findChild<QWidget *>(u"BrowseOpen"_s));
    QCOMPARE(enabledControls(*window), StartState);

    ModalAnswerer answers;
    QString offered;
    answers.handle([&](QWidget *dialog) {
        QCOMPARE(dialog->windowTitle(), openTitle);
        ChooseFileInDialog(oldFile, &offered)(dialog);
    });
    click(*window, u"BrowseOpen"_s);
    QCOMPARE(text(*window, u"Text1"_s), oldFile);
    // Choosing a file enables nothing new: the save controls wait for the conversion.
    QCOMPARE(enabledControls(*window), StartState);

    // Queues Ok for the next message box, so the success box closes without blocking the click.
    answers.answer(QMessageBox::Ok);
    // Counting the boxes seen so far lets the wait below look for exactly one new box, whatever
    // the open dialog added.
    const qsizetype seenBefore = answers.seen().size();
    click(*window, u"ConvertDB"_s);
    // The conversion may take long, so up to 60 seconds are allowed for its box.
    QTRY_COMPARE_WITH_TIMEOUT(answers.seen().size(), seenBefore + 1, 60000);
    QCOMPARE(answers.seen().last().text, Converted);
    QCOMPARE(answers.seen().last().icon, QMessageBox::Information);
    QCOMPARE(answers.seen().last().title, QString());
    QCOMPARE(text(*window, u"Label3"_s), u"تحليل انجام شد"_s);
    // After conversion the first step is locked and only the target box and its browse button are
    // enabled; SaveDB waits for a target.
    QCOMPARE(enabledControls(*window), (QStringList{u"Text2"_s, u"BrowseSave"_s}));

    answers.handle([&](QWidget *dialog) {
        QCOMPARE(dialog->windowTitle(), saveTitle);
        ChooseFileInDialog(target)(dialog);
    });
    click(*window, u"BrowseSave"_s);
    QCOMPARE(text(*window, u"Text2"_s), target);
    // Choosing a target is what enables SaveDB.
    QCOMPARE(enabledControls(*window), (QStringList{u"Text2"_s, u"BrowseSave"_s, u"SaveDB"_s}));

    answers.answer(QMessageBox::Ok);
    click(*window, u"SaveDB"_s);
    // A successful save closes the window, so waiting on visibility also covers the time the save
    // takes.
    QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 60000);
    QCOMPARE(answers.seen().last().text, u" بانک اطلاعات جديد در آدرس وارد شده ذخيره شد "_s);
    QCOMPARE(text(*window, u"Label1"_s), u"ذخيره شد."_s);
    QCOMPARE(window->result(), int(QDialog::Accepted));
    QVERIFY(!window->isVisible());
    // No modal appeared without a queued answer or handler.
    QCOMPARE(answers.unexpectedCount(), 0);
    // The saved file holds the three site rows of the old fixture database.
    QCOMPARE(TestDatabase(target).count(u"\"Table_Site\""_s), 3);
}

void tst_ConversionWindows::convertingWithoutAFileRefuses()
{
    ConverterFixture f;
    auto window = openWindow(3);
    ModalAnswerer answers;
    answers.answer(QMessageBox::Ok);
    // With an empty path box the warning comes at once, so the count is checked without waiting.
    click(*window, u"ConvertDB"_s);
    QCOMPARE(answers.seen().size(), 1);
    QCOMPARE(answers.seen().first().text, u" لطفاً آدرس فايل بکاپ را وارد کنيد "_s);
    QCOMPARE(answers.seen().first().icon, QMessageBox::Warning);
    // Focus moves to the path box, Label3 keeps its placeholder and nothing past step one is
    // enabled.
    QCOMPARE(window->focusWidget(), window->findChild<QWidget *>(u"Text1"_s));
    QCOMPARE(text(*window, u"Label3"_s), u"..."_s);
    QCOMPARE(enabledControls(*window), StartState);
}

// Each row names the browse button to press and the box that would receive the chosen path.
void tst_ConversionWindows::cancelledDialogsLeaveTheirBoxEmpty_data()
{
    QTest::addColumn<int>("toLayout");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("box");
    QTest::newRow("KVDC12 open") << 2 << u"BrowseOpen"_s << u"Text1"_s;
    QTest::newRow("KVDC23 open") << 3 << u"BrowseOpen"_s << u"Text1"_s;
    QTest::newRow("KVDC23 save") << 3 << u"BrowseSave"_s << u"Text2"_s;
}

void tst_ConversionWindows::cancelledDialogsLeaveTheirBoxEmpty()
{
    QFETCH(int, toLayout);
    QFETCH(QString, button);
    QFETCH(QString, box);
    ConverterFixture f;
    auto window = openWindow(toLayout);
    // The save browse button starts disabled, so it is enabled by hand; for the open button this
    // changes nothing.
    window->findChild<QWidget *>(button)->setEnabled(true);
    ModalAnswerer answers;
    // The dialog is cancelled, so the box must stay empty and SaveDB disabled.
    answers.handle(CancelFileDialog());
    click(*window, button);
    QCOMPARE(answers.seen().size(), 1);
    QCOMPARE(text(*window, box), QString());
    QVERIFY(!window->findChild<QWidget *>(u"SaveDB"_s)->isEnabled());
}

void tst_ConversionWindows::aRefusedFileStaysAtStepOne()
{
    ConverterFixture f;
    const QString wrongPassword = f.path(u"other.dbb"_s);
    // A layout-2 file whose password is not the one the conversion uses, so it is refused at the
    // password check.
    QVERIFY(MakeLayoutDatabase(wrongPassword, 2, u"not the password"_s));
    auto window = openWindow(3);
    window->findChild<QLineEdit *>(u"Text1"_s)->setText(wrongPassword);
    ModalAnswerer answers;
    answers.answer(QMessageBox::Ok);
    click(*window, u"ConvertDB"_s);
    // The refusal is one warning box, matched by a part of its text.
    QTRY_COMPARE_WITH_TIMEOUT(answers.seen().size(), 1, 60000);
    QVERIFY2(answers.seen().first().text.contains(u"رمز اين بانک اطلاعات"_s),
             qPrintable(answers.seen().first().text));
    QCOMPARE(answers.seen().first().icon, QMessageBox::Warning);
    QCOMPARE(text(*window, u"Label3"_s), u"..."_s);
    QCOMPARE(enabledControls(*window), StartState);
}

void tst_ConversionWindows::aFailedSaveIsToldAndTheWindowStays()
{
    ConverterFixture f;
    auto window = openWindow(3);
    window->findChild<QLineEdit *>(u"Text1"_s)->setText(f.oldDatabase(2));
    ModalAnswerer answers;
    // Two Ok answers are queued: one for the conversion box, one for the warning of the failed
    // save.
    answers.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
    click(*window, u"ConvertDB"_s);
    QTRY_COMPARE_WITH_TIMEOUT(answers.seen().size(), 1, 60000);
    // The target lies in a folder that does not exist, and SaveDB is enabled directly instead of
    // through the save dialog.
    window->findChild<QLineEdit *>(u"Text2"_s)->setText(f.path(u"missing folder/new.dbb"_s));
    window->findChild<QWidget *>(u"SaveDB"_s)->setEnabled(true);
    click(*window, u"SaveDB"_s);
    QTRY_COMPARE_WITH_TIMEOUT(answers.seen().size(), 2, 60000);
    QVERIFY2(answers.seen().last().text.contains(u"ذخيره نشد"_s), qPrintable(answers.seen().last().text));
    QCOMPARE(answers.seen().last().icon, QMessageBox::Warning);
    // After the failure the window stays open, Label1 keeps its placeholder and SaveDB stays
    // enabled, so the save can be tried again.
    QVERIFY(window->isVisible());
    QCOMPARE(text(*window, u"Label1"_s), u"..."_s);
    QVERIFY(window->findChild<QWidget *>(u"SaveDB"_s)->isEnabled());
}

void tst_ConversionWindows::escapeDropsTheWorkAndTheNextOpeningStartsAfresh()
{
    ConverterFixture f;
    {
        auto window = openWindow(3);
        window->findChild<QLineEdit *>(u"Text1"_s)->setText(f.oldDatabase(2));
        ModalAnswerer boxes;
        boxes.answer(QMessageBox::Ok);
        click(*window, u"ConvertDB"_s);
        QTRY_COMPARE_WITH_TIMEOUT(boxes.seen().size(), 1, 60000);
        QCOMPARE(enabledControls(*window), (QStringList{u"Text2"_s, u"BrowseSave"_s}));
        // Escape rejects the dialog from its save step, with no box asking first.
        QTest::keyClick(window->findChild<QWidget *>(u"BrowseSave"_s), Qt::Key_Escape);
        QCOMPARE(window->result(), int(QDialog::Rejected));
        QVERIFY(!window->isVisible());
        QCOMPARE(boxes.seen().size(), 1);
    }
    // Leaving by Escape writes no file: only the fixture's old database is in the folder.
    QCOMPARE(QDir(f.files.path()).entryList(QDir::Files), QStringList{u"old.dbb"_s});

    // Through the start window: each opening is a new window in its start state.
    Main main;
    main.show();
    ModalAnswerer windows;
    // Each opening types text into the window before escaping, so a window kept from the first
    // opening would fail the empty-box check in the second.
    for (int opening = 1; opening <= 2; ++opening) {
        windows.handle([&](QWidget *opened) {
            QCOMPARE(opened->objectName(), u"KVDC23"_s);
            QCOMPARE(enabledControls(*opened), StartState);
            QCOMPARE(text(*opened, u"Text1"_s), QString());
            QCOMPARE(text(*opened, u"Label3"_s), u"..."_s);
            opened->findChild<QLineEdit *>(u"Text1"_s)->setText(u"typed into the first opening"_s);
            QTest::keyClick(opened, Qt::Key_Escape);
        });
        // Command2 opens the KVDC23 window modally and the handler answers it; afterwards the
        // start window is still shown and holds no ConversionWindow child.
        click(main, u"Command2"_s);
        QCOMPARE(windows.seen().size(), opening);
        QVERIFY(main.isVisible());
        QVERIFY(main.findChildren<ConversionWindow *>().isEmpty());
    }
    QCOMPARE(windows.unexpectedCount(), 0);
}

void tst_ConversionWindows::aSavedResultEndsTheProgram()
{
    ConverterFixture f;
    Main main;
    main.show();
    ModalAnswerer windows;
    windows.handle([](QWidget *opened) {
        QCOMPARE(opened->objectName(), u"KVDC12"_s);
        static_cast<QDialog *>(opened)->accept(); // as a saved result does
    });
    click(main, u"Command1"_s);
    QCOMPARE(windows.seen().size(), 1);
    // The start window hides once the KVDC12 window is accepted.
    QVERIFY(!main.isVisible());
}

void tst_ConversionWindows::aboutTellsFirstThenOpensTheHomePage()
{
    ConverterFixture f;
    Main main;
    main.show();
    QCOMPARE(main.windowTitle(), u"Korvel Database Convert"_s);
    UrlRecorder urls;
    ModalAnswerer boxes;
    // Stays -1 if the handler never runs, so a box that never appears fails the compare against 0.
    int urlsWhileTheBoxWasOpen = -1;
    boxes.handle([&](QWidget *box) {
        // The number of URLs opened while the box is up must be 0, so the home page opens only
        // after the box is closed.
        urlsWhileTheBoxWasOpen = int(urls.urls().size());
        qobject_cast<QMessageBox *>(box)->accept();
    });
    QAction *about = main.findChild<QAction *>(u"About"_s);
    QCOMPARE(about->text(), u" درباره "_s);
    about->trigger();
    QCOMPARE(boxes.seen().size(), 1);
    const ModalAnswerer::SeenBox &box = boxes.seen().first();
    QCOMPARE(box.icon, QMessageBox::Information);
    QCOMPARE(box.title, QString());
    QCOMPARE(box.direction, Qt::LeftToRight);
    // The about text uses CRLF breaks: five lines, the program name first and a blank second.
    const QStringList lines = box.text.split(u"\r\n"_s);
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines.at(0), u"Korvel Database Convert"_s);
    QCOMPARE(lines.at(1), QString());
    QCOMPARE(urlsWhileTheBoxWasOpen, 0);
    // Exactly one URL, the home page, is opened once the box is closed.
    QCOMPARE(urls.urls(), QList<QUrl>{QUrl(u"http://www.korvel.example"_s)});
}

KORVEL_TEST_MAIN(tst_ConversionWindows)
#include "tst_ConversionWindows.moc"

// korvel-test: display
#include "DrawnTexts.h"
#include "ModalAnswerer.h"
#include "TestEnvironment.h"
#include "TestProgramFolder.h"
#include "backup/Bank.h"
#include "contacts/Contact.h"
#include "core/Settings.h"
#include "core/SharedFlags.h"
#include "signin/Create.h"
#include "ui/Fonts.h"
#include "ui/MessageBoxes.h"
#include "ui/PersianTranslations.h"
#include "ui/ProgramStyle.h"
#include "update/Download.h"

#include <QAbstractFileIconProvider>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// The columns of `button` where its caption is drawn: its drawing with and without the caption
// compared, so that frame and focus do not count. {-1, -1} when nothing differs.
std::pair<int, int> captionColumns(QAbstractButton *button)
{
    // The caption is grabbed first and then blanked for a second grab, so the only pixels that
    // differ are those the caption's glyphs touch. The text is restored straight away, leaving the
    // button as it was.
    const QImage with = button->grab().toImage();
    const QString caption = button->text();
    button->setText(QString());
    const QImage without = button->grab().toImage();
    button->setText(caption);
    int left = -1, right = -1;
    // Each column is scanned only until its first differing pixel. left keeps the first column
    // that differs and right the last one, so differences in columns 10 to 50 give {10, 50}.
    for (int x = 0; x < with.width(); ++x)
        for (int y = 0; y < with.height(); ++y)
            if (with.pixel(x, y) != without.pixel(x, y)) {
                left = left < 0 ? x : left;
                right = x;
                break;
            }
    // The grabs are in device pixels. Dividing by the ratio brings the columns back to widget
    // units, comparable with button->width(). With ratio 2, columns 20 to 100 become {10, 50}.
    const qreal ratio = with.devicePixelRatio();
    return {int(left / ratio), int(right / ratio)};
}

// What is wrong with the standard buttons of `box`, as "caption: fault" lines.
QStringList buttonFaults(QWidget *box)
{
    QStringList faults;
    const auto *buttons = box->findChild<QDialogButtonBox *>();
    // When the widget holds a QDialogButtonBox, only its buttons are judged. Otherwise every
    // button under the widget is judged.
    for (QAbstractButton *button : buttons ? buttons->buttons() : box->findChildren<QAbstractButton *>()) {
        // A hidden button draws no caption, so grabbing it would only report a false fault.
        if (!button->isVisible())
            continue;
        if (!button->icon().isNull())
            faults << button->text() + u": a picture beside the caption"_s;
        const auto [left, right] = captionColumns(button);
        // The caption must begin at least 4 pixels in and end at least 4 short of the right edge.
        // For a button 80 wide, right may be up to 75, and 76 fails.
        if (left < 4 || right > button->width() - 5)
            faults << button->text() +
                          u": caption from %1 to %2 in %3 pixels"_s.arg(left).arg(right).arg(button->width());
    }
    return faults;
}

// The texts drawn by `widget`, left to right, joined.
QString drawnText(QWidget *widget)
{
    DrawnTexts drawn(widget->size());
    widget->render(&drawn);
    QString joined;
    // DrawnTexts records text items rather than pixels. textsIn sorts them by left edge, so the
    // joined string follows screen position, not drawing order.
    for (const DrawnTexts::Text &text : drawn.textsIn(QRectF(QPointF(0, 0), widget->size())))
        joined += text.text;
    return joined;
}

// Opens the file dialog of one of the windows, as its button does.
struct DialogOpener
{
    TestProgramFolder folder;
    QWidget owner;
    // The window has owner as its parent and is destroyed first, because members are destroyed in
    // reverse order. If owner went first, it would delete the window and leave this pointer
    // dangling.
    std::unique_ptr<QWidget> window;

    void open(const QString &which)
    {
        owner.setGeometry(60, 40, 700, 600);
        owner.show();
        QString button;
        // Both "Bank backup" and "Bank restore" take this branch and differ only in the page
        // opened and the button clicked.
        if (which.startsWith(u"Bank")) {
            auto bank = std::make_unique<Bank>(&owner);
            const bool backup = which == u"Bank backup";
            bank->openOn(backup ? Bank::BackupPage : Bank::RestorePage);
            button = backup ? u"Button_Add1"_s : u"Button_Add2"_s;
            window = std::move(bank);
        } else if (which == u"Contact") {
            // EditFlag is shared state, so setting it false before the Contact window is built
            // gives every run of this row the same starting value.
            EditFlag = false;
            window = std::make_unique<Contact>(&owner);
            button = u"Command4"_s;
        } else if (which == u"Settings") {
            window = std::make_unique<Settings>(&owner);
            button = u"cmd_File"_s;
        } else if (which == u"Download") {
            window = std::make_unique<Download>(&owner);
            window->findChild<QLineEdit *>(u"txt_Url"_s)->setText(u"http://127.0.0.1:9/Korvel_v4.0.exe"_s);
            button = u"cmd_Download"_s;
        } else if (which == u"Create") {
            window = std::make_unique<Create>(&owner);
            // cmdSave is clicked only after cmdGen has filled txtpword and its first row has been
            // made current.
            QTest::mouseClick(window->findChild<QWidget *>(u"cmdGen"_s), Qt::LeftButton);
            auto *list = window->findChild<QListWidget *>(u"txtpword"_s);
            list->setCurrentRow(0);
            button = u"cmdSave"_s;
        }
        window->show();
        // If the window is not exposed within PatienceMs, nothing is clicked. The answerer then
        // sees no dialog, and QTRY_VERIFY fails the row.
        if (!QTest::qWaitForWindowExposed(window.get(), PatienceMs))
            return;
        // The button is looked up by object name. The click opens the modal file dialog, which the
        // test's ModalAnswerer handles.
        QTest::mouseClick(window->findChild<QWidget *>(button), Qt::LeftButton);
    }
};

} // namespace

// Message boxes and file dialogs as a Persian reader meets them on a desktop, whose style puts
// pictures on standard buttons.
class tst_StandardDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The program's style, font and translations are installed once, before any row runs, so
        // the dialogs are drawn as the program draws them.
        InstallProgramStyle();
        InstallProgramFont();
        InstallPersianTranslations();
    }

    // Every standard button's caption stands whole inside it, without a picture beside it.
    void messageBoxButtonsHoldTheirCaptions_data()
    {
        QTest::addColumn<QString>("box");
        for (const QString &box :
             {u"refusal"_s, u"question"_s, u"generator's refusal"_s, u"downloader's notice"_s})
            QTest::newRow(qPrintable(box)) << box;
    }
    void messageBoxButtonsHoldTheirCaptions()
    {
        QFETCH(QString, box);
        // The list starts with a fault, so the row fails if the handler never runs.
        QStringList faults{u"no box"_s};
        ModalAnswerer answerer;
        answerer.handle([&faults](QWidget *shown) {
            // The result of the wait is ignored, so the buttons are judged even if exposure timed
            // out.
            static_cast<void>(QTest::qWaitForWindowExposed(shown, PatienceMs));
            faults = buttonFaults(shown);
            // Rejecting ends the box's modal loop, so the Msg call below returns and the check can
            // run.
            static_cast<QDialog *>(shown)->reject();
        });
        if (box == u"refusal")
            Msg::refusal(nullptr, u"موردي براي حذف وجود ندارد"_s);
        else if (box == u"question")
            Msg::ask(nullptr, u"آيا مي خواهيد اين سايت را حذف کنيد ؟ "_s, QMessageBox::Warning);
        else if (box == u"generator's refusal")
            Msg::refusalLeft(nullptr, u".هيچ پسوردي انتخاب نشده است"_s, u"خطا"_s);
        else
            Msg::successLeft(nullptr, u"File /tmp/a.txt Saved!"_s, u"انجام شد"_s);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; "_s)));
    }

    // Every window's file dialog opens wide enough to show its list, reads a path from its "/"
    // on the left, names folders in Persian and keeps its buttons' captions whole.
    void fileDialogsReadAsPersian_data()
    {
        QTest::addColumn<QString>("window");
        for (const QString &window :
             {u"Bank backup"_s, u"Bank restore"_s, u"Contact"_s, u"Settings"_s, u"Download"_s, u"Create"_s})
            QTest::newRow(qPrintable(window)) << window;
    }
    void fileDialogsReadAsPersian()
    {
        QFETCH(QString, window);
        QStringList faults{u"no dialog"_s};
        ModalAnswerer answerer;
        answerer.handle([&faults](QWidget *shown) {
            auto *dialog = qobject_cast<QFileDialog *>(shown);
            faults.clear();
            // Any modal widget that is not a QFileDialog, or that never shows, counts as a single
            // fault and is closed so the call that opened it can return.
            if (!dialog || !QTest::qWaitForWindowExposed(dialog, PatienceMs)) {
                faults << u"no file dialog"_s;
                shown->close();
                return;
            }
            // A dialog passes if it is at least 600 × 400 and no taller than wide. For example,
            // 640 × 480 passes, and 500 × 700 fails both ways.
            if (dialog->width() < 600 || dialog->height() < 400 || dialog->height() > dialog->width())
                faults << u"%1×%2"_s.arg(dialog->width()).arg(dialog->height());
            auto *lookIn = dialog->findChild<QComboBox *>(u"lookInCombo"_s);
            // The path is read from what the combo actually draws, joined left to right, rather
            // than from its model. A path laid out from the wrong side therefore does not start
            // with "/".
            const QString path = drawnText(lookIn);
            if (!path.startsWith(u'/'))
                faults << u"the folder reads \"%1\""_s.arg(path);
            // The type that the dialog's own icon provider gives the home folder must be the
            // Persian word that the test expects.
            const QString folderType = dialog->iconProvider()->type(QFileInfo(QDir::homePath()));
            if (folderType != u"پوشه")
                faults << u"a folder is called \"%1\""_s.arg(folderType);
            faults << buttonFaults(dialog);
            dialog->reject();
        });
        DialogOpener opener;
        // The opener is created after the answerer, so the answerer is already handling modal
        // widgets when the button is clicked.
        opener.open(window);
        // QTRY_VERIFY keeps processing events until the answerer has seen a widget, which lets the
        // dialog that the click opened be shown and handled.
        QTRY_VERIFY(!answerer.seen().isEmpty());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; "_s)));
    }
};

KORVEL_TEST_MAIN(tst_StandardDialogs)
#include "tst_StandardDialogs.moc"

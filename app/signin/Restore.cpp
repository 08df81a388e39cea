/*
 * Builds the fixed-size password-recovery dialog and checks the chosen security question and the
 * typed answer against the Table_User rows. The dialog opens showing only the question group. A
 * matching answer fills the read-only password box and makes the window taller, so the password
 * group placed below comes into view. Copying the password to the clipboard closes the dialog with
 * accept.
 */
#include "Restore.h"
#include "ui/ColonCaption.h"
#include "ui/DialogLook.h"
#include "ui/Fonts.h"

#include "SecurityQuestions.h"
#include "core/Buttons.h"
#include "credentials/SignInRecord.h"
#include "db/DataControl.h"
#include "ui/MessageBoxes.h"

#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {
constexpr int WindowWidth = 380;
constexpr int Margin = 8;
// These are the heights of the two group boxes. The password group sits one margin below the
// question group, so it lies outside the window until reveal.
constexpr int QuestionGroupHeight = 124;
constexpr int PasswordGroupHeight = 96;
} // namespace

Restore::Restore(QWidget *parent) : QDialog(parent)
{
    SetUpDialog(this, u"Restore"_s, u"بازيابي رمز"_s);
    buildControls();
    // Only the question group is inside the window until the password is revealed.
    setFixedSize(WindowWidth, Margin + QuestionGroupHeight + Margin);
    // A database that cannot be read leaves nothing to match: every answer is refused, as the
    // window's design has it.
    static_cast<void>(d1->refresh());
}

Restore::~Restore() = default;

void Restore::buildControls()
{
    Frame1 = new QGroupBox(u" سوال امنيتي "_s, this);
    Frame1->setObjectName(u"Frame1"_s);
    Frame1->setGeometry(Margin, Margin, WindowWidth - 2 * Margin, QuestionGroupHeight);
    auto *questionGrid = new QGridLayout(Frame1);
    Combo1 = MakeQuestionList(Frame1);
    connect(Combo1, &QComboBox::activated, this, &Restore::Combo1_Click);
    Text1 = new QLineEdit(Frame1);
    Text1->setObjectName(u"Text1"_s);
    // The answer shows the digits it holds.
    ShowStoredDigits(Text1);
    // Pressing Enter in the answer box runs the same check as the button.
    connect(Text1, &QLineEdit::returnPressed, this, &Restore::Button_Restore_Click);
    Button_Restore = MakeButton(Frame1, u"Button_Restore"_s, u"مشاهده رمز"_s);
    Button_Restore->setFixedSize(96, 28);
    OnClick(Button_Restore, this, [this] { Button_Restore_Click(); });
    questionGrid->addWidget(MakeColonCaption(u":سوال"_s, Frame1), 0, 0);
    questionGrid->addWidget(Combo1, 0, 1);
    questionGrid->addWidget(MakeColonCaption(u":جواب"_s, Frame1), 1, 0);
    questionGrid->addWidget(Text1, 1, 1);
    questionGrid->addWidget(Button_Restore, 2, 1, Qt::AlignLeft);

    Frame2 = new QGroupBox(u" رمز عبور "_s, this);
    Frame2->setObjectName(u"Frame2"_s);
    Frame2->setGeometry(Margin, 2 * Margin + QuestionGroupHeight, WindowWidth - 2 * Margin,
                        PasswordGroupHeight);
    auto *passwordGrid = new QGridLayout(Frame2);
    Text3 = new QLineEdit(Frame2);
    Text3->setObjectName(u"Text3"_s);
    Text3->setReadOnly(true);
    QFont larger = Text3->font();
    larger.setPointSize(larger.pointSize() + 2);
    // The recovered password shows the digits it holds.
    Text3->setFont(WithStoredDigits(larger));
    AeroButton1 = MakeButton(Frame2, u"AeroButton1"_s, u"کپي رمز"_s);
    AeroButton1->setFixedSize(96, 28);
    OnClick(AeroButton1, this, [this] { AeroButton1_Click(); });
    passwordGrid->addWidget(MakeColonCaption(u":رمز عبور"_s, Frame2), 0, 0);
    passwordGrid->addWidget(Text3, 0, 1);
    passwordGrid->addWidget(AeroButton1, 1, 1, Qt::AlignLeft);

    // Data control over Table_User, refreshed in the constructor. The check walks its record set
    // from the first row.
    d1 = new DataControl(u"Table_User"_s, this);
    d1->setObjectName(u"d1"_s);

    setTabOrder(Combo1, Text1);
    setTabOrder(Text1, Text3);
    setTabOrder(Text3, Button_Restore);
    setTabOrder(Button_Restore, AeroButton1);
    Combo1->setFocus();
}

void Restore::Button_Restore_Click()
{
    // Both a chosen question and a non-empty answer are needed. The combo starts with nothing
    // chosen, so currentText is empty until the user picks a question.
    if (Combo1->currentText().isEmpty() || Text1->text().isEmpty()) {
        Msg::refusal(this, u"لطفاً سوال و جواب امنيتي را وارد کنيد "_s);
        return;
    }
    RecordSet &users = d1->recordset();
    users.moveFirst();
    // The typed answer is trimmed before matching. recoverPassword gives no value when no row
    // matches.
    const std::optional<QString> password =
        SignInRecord::recoverPassword(users, Combo1->currentText(), Text1->text().trimmed());
    if (!password) {
        Msg::refusal(this, u"اطلاعات وارد شده اشتباه است "_s);
        Text1->clear();
        return;
    }
    Msg::success(this, u"شما با موفقيت به رمز عبور دست پيدا كرديد "_s);
    reveal(*password);
}

void Restore::reveal(const QString &password)
{
    Text3->setText(password);
    Text1->clear();
    // setFixedHeight sets the client height, so the frame's extra height is subtracted to make the
    // outer height RevealedHeight. For example, a 30-pixel frame gives a 248-pixel client area.
    const int frameExtra = frameGeometry().height() - height();
    setFixedHeight(RevealedHeight - frameExtra);
    AeroButton1->setFocus();
}

void Restore::AeroButton1_Click()
{
    // There is nothing to copy before a password is revealed, so the dialog stays open.
    if (Text3->text().isEmpty())
        return;
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(Text3->text());
    accept();
}

void Restore::Combo1_Click()
{
    Text1->setFocus();
}

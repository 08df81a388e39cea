/*
 * Runs the password-change dialog. The constructor builds a security-question group and a password
 * group in a fixed-size layout, then calls Form_Load, which needs d1 to exist already.
 * Button_Change_Click checks the fields in order and re-reads Table_User. PasswordChange::apply
 * then re-protects the stored data under the new password, starting from the signed-in key and
 * showing progress. A new key replaces the signed-in one, and the dialog closes as accepted.
 */
#include "Pass.h"
#include "ui/ColonCaption.h"
#include "ui/DialogLook.h"
#include "ui/Fonts.h"

#include "Create.h"
#include "SecurityQuestions.h"
#include "core/Buttons.h"
#include "credentials/PasswordChange.h"
#include "credentials/SignedInVault.h"
#include "credentials/VaultKey.h"
#include "db/DataControl.h"
#include "ui/LongTaskProgress.h"
#include "ui/MessageBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A masked box for the new password and its repeat; the echo mode can be switched by Check1_Click.
QLineEdit *passwordBox(QWidget *parent, const QString &name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setEchoMode(QLineEdit::Password);
    ShowLeftToRightValue(box);
    return box;
}

} // namespace

Pass::Pass(QWidget *parent) : QDialog(parent)
{
    SetUpDialog(this, u"Pass"_s, u"تغيير رمز عبور"_s);
    buildControls();
    // Called after buildControls because Form_Load uses d1.
    Form_Load();
}

Pass::~Pass() = default;

void Pass::buildControls()
{
    auto *questionGroup = new QGroupBox(u" سوال امنيتي "_s, this);
    questionGroup->setObjectName(u"Frame1"_s);
    auto *questionGrid = new QGridLayout(questionGroup);
    Combo1 = MakeQuestionList(questionGroup);
    Combo1->setMinimumWidth(260);
    // Picking a question moves focus straight to the answer.
    connect(Combo1, &QComboBox::activated, this, &Pass::Combo1_Click);
    Text1 = new QLineEdit(questionGroup);
    Text1->setObjectName(u"Text1"_s);
    // The answer shows the digits it holds, as it is to be typed at recovery.
    ShowStoredDigits(Text1);
    // Enter in the answer box, or in either password box, tries the change.
    connect(Text1, &QLineEdit::returnPressed, this, &Pass::Button_Change_Click);
    questionGrid->addWidget(MakeColonCaption(u":سوال"_s, questionGroup), 0, 0);
    questionGrid->addWidget(Combo1, 0, 1);
    questionGrid->addWidget(MakeColonCaption(u":جواب"_s, questionGroup), 1, 0);
    questionGrid->addWidget(Text1, 1, 1);

    auto *passwordGroup = new QGroupBox(u" رمز عبور "_s, this);
    passwordGroup->setObjectName(u"Frame2"_s);
    auto *passwordGrid = new QGridLayout(passwordGroup);
    Text2 = passwordBox(passwordGroup, u"Text2"_s);
    Text3 = passwordBox(passwordGroup, u"Text3"_s);
    for (QLineEdit *box : {Text2, Text3})
        connect(box, &QLineEdit::returnPressed, this, &Pass::Button_Change_Click);
    Check1 = new QCheckBox(passwordGroup);
    Check1->setObjectName(u"Check1"_s);
    Check1->setToolTip(u"نمايش"_s);
    connect(Check1, &QCheckBox::clicked, this, &Pass::Check1_Click);
    AeroButton1 = MakeButton(passwordGroup, u"AeroButton1"_s, u"..."_s);
    AeroButton1->setFixedSize(34, 26);
    // Only opens the generator; nothing here copies a generated password into Text2.
    OnClick(AeroButton1, this, [this] { AeroButton1_Click(); });
    Button_Change = MakeButton(passwordGroup, u"Button_Change"_s, u"تغيير رمز"_s);
    Button_Change->setFixedSize(96, 28);
    OnClick(Button_Change, this, [this] { Button_Change_Click(); });

    auto *newPasswordRow = new QHBoxLayout;
    newPasswordRow->addWidget(Text2);
    newPasswordRow->addWidget(Check1);
    newPasswordRow->addWidget(AeroButton1);
    passwordGrid->addWidget(MakeColonCaption(u":رمز جديد"_s, passwordGroup), 0, 0);
    passwordGrid->addLayout(newPasswordRow, 0, 1);
    passwordGrid->addWidget(MakeColonCaption(u":تكرار رمز"_s, passwordGroup), 1, 0);
    passwordGrid->addWidget(Text3, 1, 1);
    passwordGrid->addWidget(Button_Change, 2, 1, Qt::AlignLeft);

    auto *layout = new QVBoxLayout(this);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(questionGroup);
    layout->addWidget(passwordGroup);

    d1 = new DataControl(u"Table_User"_s, this);
    d1->setObjectName(u"d1"_s);

    setTabOrder(Combo1, Text1);
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Text3);
    setTabOrder(Text3, Button_Change);
    setTabOrder(Button_Change, Check1);
    setTabOrder(Check1, AeroButton1);
    Combo1->setFocus();
}

void Pass::Form_Load()
{
    // A database that cannot be read is told when the change is tried: the change fails then.
    static_cast<void>(d1->refresh());
}

// Returns nothing, so each check can end the click handler with a single return statement.
void Pass::refuse(const QString &text, QWidget *focus)
{
    Msg::refusal(this, text);
    focus->setFocus();
}

void Pass::Button_Change_Click()
{
    // Checks run in this order and the first failure wins: with every box empty, only the question
    // message appears.
    if (Combo1->currentText().isEmpty())
        return refuse(u"سوال امنيتي را وارد كنيد "_s, Combo1);
    if (Text1->text().isEmpty())
        return refuse(u"جواب امنيتي را وارد كنيد "_s, Text1);
    if (Text2->text().isEmpty() || Text3->text().isEmpty())
        return refuse(u"رمز عبور را وارد كنيد "_s, Text2);
    // Compared untrimmed, although the values are trimmed when passed on, so "a " and "a" count as
    // different here.
    if (Text2->text() != Text3->text())
        return refuse(u"رمز عبور هماهنگ نيست "_s, Text2);

    // Read anew on every attempt: a database that was locked or unreadable when the window
    // opened may be free by now, and one that was readable may not be any more.
    QString error;
    // A failed read skips the change; its error is reported in the same way as a failed change.
    if (!d1->refresh()) {
        error = d1->lastError();
    } else {
        // The progress display lives only for the else block and goes away once apply returns.
        LongTaskProgress progress(this, u"در حال محافظت رمزهاي سايت ها با رمز جديد ..."_s);
        // The trimmed password, question and answer go in together with the current signed-in key;
        // the result is the new key, or null with error filled in.
        std::unique_ptr<VaultKey> key = PasswordChange::apply(
            *d1, Text2->text().trimmed(), Combo1->currentText().trimmed(), Text1->text().trimmed(),
            SignedInVault::key(), [&progress](qint64 done, qint64 total) { progress.step(done, total); },
            &error);
        // Installing the new key keeps the signed-in vault in step with the new password.
        if (key)
            SignedInVault::install(std::move(key));
        else if (error.isEmpty())
            error = u"علت نامعلوم"_s;
    }
    // Any failure leaves the dialog open, with focus back on the new password.
    if (!error.isEmpty())
        return refuse(u"رمز عبور تغيير نيافت.\n"_s + error, Text2);
    Msg::success(this, u"رمز عبور با موفقيت تغيير يافت "_s);
    // Closes the dialog as accepted only after the success message has been dismissed.
    accept();
}

void Pass::Check1_Click()
{
    // One checkbox switches both boxes, so the password and its repeat are always shown the same
    // way.
    const QLineEdit::EchoMode mode = Check1->isChecked() ? QLineEdit::Normal : QLineEdit::Password;
    Text2->setEchoMode(mode);
    Text3->setEchoMode(mode);
    Text2->setFocus();
}

void Pass::Combo1_Click()
{
    Text1->setFocus();
}

void Pass::AeroButton1_Click()
{
    Create generator(this);
    generator.exec();
}

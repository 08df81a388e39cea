/*
 * A password maker: the user sets a length of 6 to 33, ticks character classes and adds random
 * passwords to a list. The length box is checked when it loses focus, and only an accepted value
 * is kept in `m_acceptedLength`, which is what generation uses. Choosing a list entry copies its
 * text into the hidden `Text1`; Copy puts that text on the clipboard. Save appends the selected
 * entry as a line to a file the user picks, and the dialog remembers that file for the next save.
 */
#include "Create.h"
#include "db/DigitForms.h"
#include "ui/DialogLook.h"
#include "ui/FileChoice.h"
#include "ui/Fonts.h"

#include "PasswordFile.h"
#include "RandomString.h"
#include "core/Buttons.h"
#include "ui/MessageBoxes.h"
#include "ui/ReadingOrder.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// Titles of the refusal boxes and the success box.
const QString RefusalTitle = u"خطا"_s;
const QString DoneTitle = u"انجام شد"_s;
} // namespace

Create::Create(QWidget *parent) : QDialog(parent)
{
    SetUpDialog(this, u"Create"_s, u"پسورد ساز"_s);
    buildControls();
    Form_Load();
}

Create::~Create() = default;

void Create::buildControls()
{
    auto *group = new QGroupBox(this);
    group->setObjectName(u"Frame1"_s);
    auto *column = new QVBoxLayout(group);

    auto *lengthRow = new QHBoxLayout;
    txtChars = new QLineEdit(group);
    txtChars->setObjectName(u"txtChars"_s);
    // At most two characters; the event filter installed next runs the length check when the box
    // loses focus.
    txtChars->setMaxLength(2);
    txtChars->setFixedWidth(48);
    txtChars->setAlignment(Qt::AlignRight);
    txtChars->installEventFilter(this);
    auto *lengthCaption = new QLabel(RightToLeftReading(u" :(انتخاب كاراكتر (6 تا 33"_s), group);
    lengthCaption->setObjectName(u"LengthCaption"_s);
    lengthRow->addWidget(lengthCaption);
    lengthRow->addWidget(txtChars);
    lengthRow->addStretch();
    column->addLayout(lengthRow);

    auto *classGrid = new QGridLayout;
    chkAll = new QCheckBox(u"انتخاب همه"_s, group);
    chkAll->setObjectName(u"chkAll"_s);
    // `clicked` fires only for the user's click, so chkAll_Click setting the other boxes does not
    // come back into it.
    connect(chkAll, &QCheckBox::clicked, this, &Create::chkAll_Click);
    // The digits' range reads from the left, as the letters' ranges do.
    const std::array<QString, PasswordRecipe::ClassCount> captions{LeftToRightRun(u"0 - 9"_s), u"a - z"_s,
                                                                   u"A - Z"_s, u"ديگر كاراكترها (!@#%)"_s};
    for (int i = 0; i < PasswordRecipe::ClassCount; ++i) {
        chkOpt[i] = new QCheckBox(captions[i], group);
        chkOpt[i]->setObjectName(u"chkOpt(%1)"_s.arg(i));
        // `toggled` fires on every change, including Form_Load's and chkAll's, so the
        // other-characters field always follows its box.
        connect(chkOpt[i], &QCheckBox::toggled, this, &Create::applyClassBoxRule);
    }
    // The digits, small and capital letters the first three make are Latin: their captions say so.
    for (int i = 0; i < 3; ++i)
        ShowStoredDigits(chkOpt[i]);
    txtMisc = new QLineEdit(group);
    txtMisc->setObjectName(u"txtMisc"_s);
    ShowLeftToRightValue(txtMisc);
    classGrid->addWidget(chkAll, 0, 0);
    classGrid->addWidget(chkOpt[0], 1, 0);
    classGrid->addWidget(chkOpt[1], 1, 1);
    classGrid->addWidget(chkOpt[2], 1, 2);
    classGrid->addWidget(chkOpt[3], 2, 0);
    // The field for the other characters spans the second and third grid columns beside their box.
    classGrid->addWidget(txtMisc, 2, 1, 1, 2);
    column->addLayout(classGrid);

    cmdGen = MakeButton(group, u"cmdGen"_s, u"ساخت رمز"_s);
    cmdGen->setFixedHeight(30);
    OnClick(cmdGen, this, [this] { cmdGen_Click(); });
    column->addWidget(cmdGen);

    txtpword = new QListWidget(group);
    txtpword->setObjectName(u"txtpword"_s);
    ShowLeftToRightValue(txtpword);
    txtpword->setMinimumHeight(140);
    // The current entry's text is copied to Text1 whenever the current entry changes.
    connect(txtpword, &QListWidget::currentTextChanged, this, &Create::txtpword_Click);
    column->addWidget(txtpword);

    auto *buttonRow = new QHBoxLayout;
    Copy = MakeButton(group, u"Copy"_s, u"کپي رمز"_s);
    OnClick(Copy, this, [this] { Copy_Click(); });
    cmdSave = MakeButton(group, u"cmdSave"_s, u"ذخيره رمز"_s);
    OnClick(cmdSave, this, [this] { cmdSave_Click(); });
    cmdClear = MakeButton(group, u"cmdClear"_s, u"پاکسازي"_s);
    OnClick(cmdClear, this, [this] { cmdClear_Click(); });
    Image1 = new QLabel(group);
    Image1->setObjectName(u"Image1"_s);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(24, 24));
    for (QWidget *button : {Copy, cmdSave, cmdClear}) {
        button->setFixedSize(84, 28);
        buttonRow->addWidget(button);
    }
    buttonRow->addWidget(Image1);
    column->addLayout(buttonRow);

    // Hidden and disabled; it only holds the chosen password for Copy_Click.
    Text1 = new QLineEdit(this);
    Text1->setObjectName(u"Text1"_s);
    Text1->setEnabled(false);
    Text1->hide();

    auto *layout = new QVBoxLayout(this);
    // SetFixedSize fixes the dialog at its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(group);

    QWidget *tabOrder[] = {chkOpt[0], chkOpt[1], chkOpt[2], chkOpt[3], chkAll,  txtMisc,
                           txtChars,  txtpword,  cmdGen,    Copy,      cmdSave, cmdClear};
    for (size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

void Create::Form_Load()
{
    // The default length is text, and the accepted length is kept as text; generation converts it
    // with toInt.
    txtChars->setText(PasswordRecipe::DefaultLength);
    m_acceptedLength = PasswordRecipe::DefaultLength;
    txtMisc->setText(PasswordRecipe::DefaultOthers);
    // Digits and capital letters start ticked. The other-characters box is not toggled here, so no
    // signal sets its field's state, hence the direct call below.
    chkOpt[0]->setChecked(true);
    chkOpt[2]->setChecked(true);
    applyClassBoxRule();
}

void Create::applyClassBoxRule()
{
    const bool others = chkOpt[3]->isChecked();
    txtMisc->setEnabled(others);
    QPalette colours = txtMisc->palette();
    // The disabled field gets the button colour and the enabled one white, set for every palette
    // group so the colour follows the box's state and not the window's activity.
    const QColor background = others ? QColor(Qt::white) : palette().color(QPalette::Button);
    colours.setColor(QPalette::Active, QPalette::Base, background);
    colours.setColor(QPalette::Inactive, QPalette::Base, background);
    colours.setColor(QPalette::Disabled, QPalette::Base, background);
    txtMisc->setPalette(colours);
}

void Create::chkAll_Click()
{
    // All four class boxes copy the state chkAll has just been clicked to.
    for (QCheckBox *box : chkOpt)
        box->setChecked(chkAll->isChecked());
}

bool Create::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtChars && event->type() == QEvent::FocusOut) {
        // Leaving for another window (or the refusal itself) is not leaving the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            txtChars_LostFocus();
    }
    return QDialog::eventFilter(watched, event);
}

void Create::txtChars_LostFocus()
{
    // The refusal and the reset below can cause another focus loss; this flag keeps that from
    // running the check a second time.
    if (m_checkingLength)
        return;
    // The box draws its digits as Persian ones, and they may be typed so.
    const QString typed = WithLatinDigits(txtChars->text());
    // The Latin form is kept, so for example "۱۲" is accepted as "12".
    if (PasswordRecipe::isAcceptedLength(typed)) {
        m_acceptedLength = typed;
        return;
    }
    m_checkingLength = true;
    QApplication::beep();
    // The box shows the default again, but `m_acceptedLength` keeps the last accepted value: after
    // 20 is accepted and 40 refused, the next passwords still have 20 characters.
    txtChars->setText(PasswordRecipe::DefaultLength);
    refuse(RightToLeftReading(u".تعداد کاراکترها بايد بين 6 تا 33 باشد"_s));
    txtChars->setFocus();
    m_checkingLength = false;
}

void Create::refuse(const QString &text, QMessageBox::Icon icon)
{
    Msg::refusalLeft(this, text, RefusalTitle, icon);
}

void Create::cmdGen_Click()
{
    // Only an empty box is refused here; its contents were already checked on focus loss, and the
    // length used is the accepted one.
    if (txtChars->text().trimmed().isEmpty())
        return refuse(RightToLeftReading(u".لطفا تعداد کاراکتر مورد نظر را مشخص کنيد"_s));
    std::array<bool, PasswordRecipe::ClassCount> ticked{};
    for (int i = 0; i < PasswordRecipe::ClassCount; ++i)
        ticked[i] = chkOpt[i]->isChecked();
    const QString pool = PasswordRecipe::characterPool(ticked, txtMisc->text());
    // Nothing ticked, or only the other characters with their box empty: nothing to draw from.
    if (pool.isEmpty())
        return refuse(RightToLeftReading(u".هيچ گزينه اي براي ساخت پسورد انتخاب نشده است"_s),
                      QMessageBox::Critical);
    // Each click adds a new password to the list; earlier ones stay until cmdClear.
    txtpword->addItem(RandomString(pool, m_acceptedLength.toInt()));
}

void Create::txtpword_Click()
{
    // After the list is cleared there is no current entry, and Text1 keeps its last text.
    if (const QListWidgetItem *item = txtpword->currentItem())
        Text1->setText(item->text());
}

void Create::Copy_Click()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // The clipboard is emptied first, so with no password chosen a Copy leaves it empty.
    clipboard->clear();
    if (!Text1->text().isEmpty())
        clipboard->setText(Text1->text());
}

void Create::cmdSave_Click()
{
    const QListWidgetItem *selected = txtpword->currentItem();
    // The current entry must also be selected; a current but deselected entry is refused.
    if (!selected || !selected->isSelected() || selected->text().trimmed().isEmpty()) {
        refuse(RightToLeftReading(u".هيچ پسوردي انتخاب نشده است"_s));
        txtChars->setFocus();
        return;
    }
    const QString password = selected->text();

    QFileDialog dialog(this);
    dialog.setObjectName(u"SaveDialog"_s);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite); // the line is appended, nothing is replaced
    SetUpFileDialog(dialog);
    dialog.setNameFilters(
        {u"Text Files (*.txt)"_s, u"Data Files (*.dat)"_s, u"INI Files (*.ini)"_s, u"All Files (*)"_s});
    // Later saves open on the file picked last.
    if (!m_lastSaveFile.isEmpty())
        dialog.selectFile(m_lastSaveFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath();
    // Remembered even when the append below fails, so the next dialog offers the same file again.
    m_lastSaveFile = path;

    QString error;
    if (!AppendPasswordLine(path, password, &error)) {
        refuse(u"فايل ذخيره نشد: "_s + LeftToRightRun(QDir::toNativeSeparators(path)) + u"\n"_s + error);
        return;
    }
    Msg::successLeft(this, u"File "_s + LeftToRightRun(QDir::toNativeSeparators(path)) + u" Saved!"_s,
                     DoneTitle);
}

void Create::cmdClear_Click()
{
    txtpword->clear();
}

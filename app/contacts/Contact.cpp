/*
 * Edits one contact in a fixed-size dialog whose controls are placed by hand, in rows inside a
 * group box. The constructor copies EditFlag and EditID into the window's own mode and record id,
 * builds the controls, then opens the data control. The first show loads the record when editing.
 * Save checks the required fields and picks the photo bytes. It then either changes the record or,
 * for a new contact, first checks that the mobile number is free and then adds it. done() clears
 * EditFlag however the dialog ends, so the next editor opens in add mode unless the flag is set
 * again.
 */
#include "Contact.h"

#include "ContactPhoto.h"
#include "core/Buttons.h"
#include "core/SharedFlags.h"
#include "db/DataControl.h"
#include "shell/Shell.h"
#include "ui/CaretAtEndOnFocus.h"
#include "ui/ClickableLabel.h"
#include "ui/ColonCaption.h"
#include "ui/DialogLook.h"
#include "ui/EditorMessages.h"
#include "ui/FileChoice.h"
#include "ui/Fonts.h"
#include "ui/MessageBoxes.h"
#include "ui/MixedTextBox.h"
#include "ui/Pictures.h"
#include "ui/ReadingOrder.h"

#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace {

// Pixel layout inside AeroGroupBox1: captions stand on the right from LabelX, boxes start at BoxX,
// and the photo column is on the left at PhotoX.
constexpr int RowTop0 = 16;
constexpr int RowStep = 32;
constexpr int RowHeight = 24;
constexpr int LabelX = 345;
constexpr int LabelWidth = 108;
constexpr int BoxX = 139;
constexpr int BoxWidth = 200;
constexpr int SmallButtonWidth = 26;
constexpr int SmallButtonSpace = 28;
constexpr int PhotoX = 10;
constexpr int PhotoWidth = 116;
constexpr int PhotoHeight = 140;
// PhotoTop is 16 + 24 + 2 = 42, so the photo spans 42 to 182 and Command4 sits 6 pixels lower, at
// 188.
constexpr int PhotoTop = RowTop0 + RowHeight + 2; // below its caption
constexpr int AddressRow = 8;
// The address box runs from rowTop(8) = 272 down to 352, inside the group box's height of 370.
constexpr int AddressHeight = 80;

const QString NewContactCaption = u"مخاطب جديد"_s;
const QString EditContactCaption = u"ويرايش مخاطب"_s;
const QString SaveFailedText = u"اطلاعات مخاطب ذخيره نشد."_s;

// Rows are RowStep apart: row 1 is at 48 and row 5 at 176.
int rowTop(int row)
{
    return RowTop0 + row * RowStep;
}

// Where the photo chooser starts: the design's "D:\" on Windows, the home folder elsewhere.
QString photoStartFolder()
{
#ifdef Q_OS_WIN
    return u"D:\\"_s;
#else
    return QDir::homePath();
#endif
}

} // namespace

// ado is declared before m_records in the class, so it is built first and *ado is a live object
// when m_records takes it. The mode is copied once, so a later change to EditFlag does not switch
// this window.
Contact::Contact(QWidget *parent)
    : QDialog(parent), ado(new DataControl(u"Table_Contact"_s, this)), m_records(*ado), m_editing(EditFlag),
      m_recordId(EditID)
{
    SetUpDialog(this, u"Contact"_s, NewContactCaption);
    setFixedSize(481, 473);
    ado->setObjectName(u"ado"_s);
    buildControls();
    Form_Load();
}

QLabel *Contact::makeLabel(const QString &name, const QString &caption, int row)
{
    auto *label = new QLabel(caption, AeroGroupBox1);
    label->setObjectName(name);
    label->setGeometry(LabelX, rowTop(row), LabelWidth, RowHeight);
    // The caption reads as stored: the colon and the star stand after the word.
    label->setAlignment(Qt::AlignVCenter);
    ShowColonAfterWord(label);
    return label;
}

// A box with buttonSpace 28 starts at 139 + 28 = 167 and is 200 - 28 = 172 wide, which leaves room
// for the small button of its row.
QLineEdit *Contact::makeBox(const QString &name, int row, Qt::LayoutDirection direction, int buttonSpace)
{
    auto *box = new CaretAtEndOnFocus<QLineEdit>(AeroGroupBox1);
    box->setObjectName(name);
    box->setGeometry(BoxX + buttonSpace, rowTop(row), BoxWidth - buttonSpace, RowHeight);
    if (direction == Qt::LeftToRight)
        ShowLeftToRightValue(box);
    else
        box->setLayoutDirection(direction);
    return box;
}

// The button is 26 wide at BoxX, inside the 28 pixels that makeBox leaves, so a 2-pixel gap
// separates it from the box.
QWidget *Contact::makeSmallButton(const QString &name, const QString &caption, int row)
{
    QWidget *button = MakeButton(AeroGroupBox1, name, caption);
    button->setGeometry(BoxX, rowTop(row), SmallButtonWidth, RowHeight);
    return button;
}

void Contact::buildControls()
{
    Label16 = AddTitleStrip(this, NewContactCaption);
    AeroGroupBox1 = new QGroupBox(this);
    AeroGroupBox1->setObjectName(u"AeroGroupBox1"_s);
    AeroGroupBox1->setGeometry(8, 56, width() - 16, 370);

    makeLabel(u"Label1"_s, u"*:نام و نام خانوادگي"_s, 0);
    makeLabel(u"Label2"_s, u":گروه/محل"_s, 1);
    makeLabel(u"Label3"_s, u"*:تلفن همراه"_s, 2);
    makeLabel(u"Label4"_s, u":تلفن منزل"_s, 3);
    makeLabel(u"Label5"_s, u":تلفن محل کار"_s, 4);
    makeLabel(u"Label6"_s, u":ايميل"_s, 5);
    makeLabel(u"Label7"_s, u":وب سايت"_s, 6);
    makeLabel(u"Label8"_s, u":شغل / تخصص"_s, 7);
    makeLabel(u"Label9"_s, u":آدرس سکونت / کار"_s, AddressRow);

    Text1 = makeBox(u"Text1"_s, 0, Qt::RightToLeft);
    // Rows 1, 5 and 6 leave button space, because Command1, Ostrel6 and Ostrel7 stand there.
    Text2 = makeBox(u"Text2"_s, 1, Qt::RightToLeft, SmallButtonSpace);
    Text3 = makeBox(u"Text3"_s, 2, Qt::LeftToRight);
    Text4 = makeBox(u"Text4"_s, 3, Qt::LeftToRight);
    Text5 = makeBox(u"Text5"_s, 4, Qt::LeftToRight);
    Text6 = makeBox(u"Text6"_s, 5, Qt::LeftToRight, SmallButtonSpace);
    Text7 = makeBox(u"Text7"_s, 6, Qt::LeftToRight, SmallButtonSpace);
    // The prefix stays when an edited record has no stored text for this field, because loadRecord
    // skips absent fields.
    Text7->setText(u"http://"_s);
    Text8 = makeBox(u"Text8"_s, 7, Qt::RightToLeft);
    // Names, groups, jobs and addresses may be Persian or Latin.
    for (QLineEdit *box : {Text1, Text2, Text8})
        ShowAsMixedText(box);

    Text9 = new CaretAtEndOnFocus<QPlainTextEdit>(AeroGroupBox1);
    Text9->setObjectName(u"Text9"_s);
    // Beside its caption, as every box, wider and taller than the others and inside the frame.
    Text9->setGeometry(PhotoX, rowTop(AddressRow), BoxX + BoxWidth - PhotoX, AddressHeight);
    // Tab moves the focus instead of typing a tab, so the tab chain below can pass through the
    // address box.
    Text9->setTabChangesFocus(true);
    ShowAsMixedText(Text9);

    Command1 = makeSmallButton(u"Command1"_s, u"؟"_s, 1);
    OnClick(Command1, this, [this] { Command1_Click(); });
    Ostrel6 = makeSmallButton(u"Ostrel6"_s, {}, 5);
    SetButtonPicture(Ostrel6, MailPicture());
    OnClick(Ostrel6, this, [this] { Ostrel6_Click(); });
    Ostrel7 = makeSmallButton(u"Ostrel7"_s, {}, 6);
    SetButtonPicture(Ostrel7, LinkPicture());
    OnClick(Ostrel7, this, [this] { Ostrel7_Click(); });

    auto *photoCaption = new QLabel(u":عکس"_s, AeroGroupBox1);
    photoCaption->setObjectName(u"Label10"_s);
    photoCaption->setGeometry(PhotoX, rowTop(0), PhotoWidth, RowHeight);
    ShowColonAfterWord(photoCaption);
    Image1 = new ClickableLabel(AeroGroupBox1);
    Image1->setObjectName(u"Image1"_s);
    Image1->setToolTip(u"کليک کنيد"_s);
    Image1->setGeometry(PhotoX, PhotoTop, PhotoWidth, PhotoHeight);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setFrameShape(QFrame::StyledPanel);
    connect(Image1, &ClickableLabel::clicked, this, &Contact::Image1_Click);
    Command4 = MakeButton(AeroGroupBox1, u"Command4"_s, u"انتخاب عکس"_s);
    Command4->setGeometry(PhotoX, PhotoTop + PhotoHeight + 6, PhotoWidth, 28);
    OnClick(Command4, this, [this] { Command4_Click(); });

    Button_Save = MakeButton(this, u"Button_Save"_s, u"ثبت / ذخيره"_s);
    Button_Save->setGeometry(116, 436, 100, 28);
    OnClick(Button_Save, this, [this] { Button_Save_Click(); });
    Button_Cancel = MakeButton(this, u"Button_Cancel"_s, u"انصراف"_s);
    Button_Cancel->setGeometry(8, 436, 100, 28);
    OnClick(Button_Cancel, this, [this] { Button_Cancel_Click(); });

    // Each widget is chained to the one before it, so 15 widgets take 14 calls. The three small
    // buttons come last, after Cancel.
    const QList<QWidget *> tabOrder = {Text1,       Text2,         Text3,    Text4,   Text5,
                                       Text6,       Text7,         Text8,    Text9,   Command4,
                                       Button_Save, Button_Cancel, Command1, Ostrel6, Ostrel7};
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder.at(i - 1), tabOrder.at(i));
}

void Contact::Form_Load()
{
    // Without its database the editor can neither read nor write: it tells so and closes. An
    // editor opened on a record tells it as it reads the record.
    if (!ado->open() && !m_editing)
        RefuseAndClose(this, ado->lastError());
    // The placeholder only fills m_photo. m_photoChosen stays false, so saving never stores it.
    showPhoto(ContactPhoto::placeholder());
}

void Contact::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Form_Activate sets m_activated, so a later show of the same window does not load the record
    // or move the focus again.
    if (!m_activated)
        Form_Activate();
}

void Contact::Form_Activate()
{
    if (!m_activated) {
        m_activated = true;
        if (m_editing)
            loadRecord();
    }
    Text1->setFocus();
}

void Contact::loadRecord()
{
    setWindowTitle(EditContactCaption);
    Label16->setText(EditContactCaption);

    StoredContact stored;
    const ContactRecords::Outcome found = m_records.load(m_recordId, &stored);
    if (found != ContactRecords::Outcome::Done) {
        RefuseAndClose(this, found == ContactRecords::Outcome::Missing
                                 ? ContactRecords::missingText()
                                 : u"اطلاعات مخاطب خوانده نشد."_s + u"\n"_s + m_records.lastError());
        return;
    }
    // Stored field k goes to lines[k]. The null ninth entry sends the address to Text9.
    const std::array<QLineEdit *, ContactFieldCount> lines = {Text1, Text2, Text3, Text4,  Text5,
                                                              Text6, Text7, Text8, nullptr};
    for (int k = 0; k < ContactFieldCount; ++k) {
        // An absent field leaves the box as buildControls left it, for example Text7 with its
        // prefix.
        if (!stored.texts[k])
            continue;
        if (lines[k])
            ShowFromItsStart(lines[k], *stored.texts[k]);
        else
            Text9->setPlainText(*stored.texts[k]);
    }
    // The stored bytes are kept, so an unchanged photo is written back byte for byte. A null
    // picture leaves the placeholder in view.
    const ContactPhoto::StoredPhoto photo = m_records.photoOf(m_recordId, stored);
    m_storedPhoto = photo.bytes;
    if (!photo.picture.isNull())
        showPhoto(photo.picture);
}

void Contact::showPhoto(const QImage &picture)
{
    m_photo = picture;
    if (picture.isNull()) {
        Image1->clear();
        return;
    }
    // At a device pixel ratio of 2, a 100×100 room gets a picture scaled to fit 200×200. The
    // pixmap is then marked with ratio 2, so it shows at 100×100 with full detail.
    const QSize room = Image1->contentsRect().size();
    const qreal ratio = devicePixelRatioF();
    QPixmap shown =
        QPixmap::fromImage(picture.scaled(room * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    shown.setDevicePixelRatio(ratio);
    Image1->setPixmap(shown);
}

// A cancelled dialog or an empty selection changes nothing. An unreadable picture brings a refusal
// and keeps both the earlier photo and m_photoChosen.
void Contact::choosePhoto()
{
    QFileDialog Pic(this, u"انتخاب عکس مخاطب"_s, photoStartFolder(),
                    u"All Picture(*.jpg,*.jpeg,*.bmp,*.gif,*.png) (*.jpg *.jpeg *.bmp *.gif *.png)"_s);
    Pic.setObjectName(u"Pic"_s);
    Pic.setFileMode(QFileDialog::ExistingFile);
    Pic.setAcceptMode(QFileDialog::AcceptOpen);
    SetUpFileDialog(Pic);
    if (Pic.exec() != QDialog::Accepted || Pic.selectedFiles().isEmpty())
        return;
    const QString path = Pic.selectedFiles().constFirst();
    const QImage picture = ContactPhoto::readFile(path);
    if (picture.isNull()) {
        Msg::refusal(this, u"پرونده «%1» عکس نيست يا خراب است؛ عکس قبلي مي ماند."_s.arg(
                               LeftToRightRun(QDir::toNativeSeparators(path))));
        return;
    }
    showPhoto(picture);
    // Only a picture that was read sets the flag. Nothing here clears it again, so the stored
    // bytes are replaced on save from then on.
    m_photoChosen = true;
}

void Contact::Command4_Click()
{
    choosePhoto();
}

void Contact::Image1_Click()
{
    choosePhoto();
}

// The order has to match ContactTexts, because requiredFieldMissing and index
// ContactRecords::Mobile read it by position.
ContactTexts Contact::typedTexts() const
{
    return {Text1->text(), Text2->text(), Text3->text(), Text4->text(),       Text5->text(),
            Text6->text(), Text7->text(), Text8->text(), Text9->toPlainText()};
}

void Contact::Button_Save_Click()
{
    const ContactTexts typed = typedTexts();
    if (ContactRecords::requiredFieldMissing(typed)) {
        Msg::refusal(this, u" لطفاً فيلدهاي ستاره دار را وارد کنيد"_s);
        return;
    }
    // A photo chosen here is stored as JPEG; otherwise the stored one stays byte for byte (or
    // the contact stays without one: the placeholder is only shown).
    const QByteArray photo = m_photoChosen ? ContactPhoto::jpegBytes(m_photo) : m_storedPhoto;
    // Only the add path below checks whether the mobile number is taken. A change keeps whatever
    // number was typed.
    if (m_editing) {
        const ContactRecords::Outcome changed = m_records.change(m_recordId, typed, photo);
        // A true result from TellRecordProblem ends the save with the dialog still open and the
        // typed text kept.
        if (TellRecordProblem(this, changed, ContactRecords::missingText(), SaveFailedText,
                              m_records.lastError()))
            return;
        EditFlag = false;
        Msg::success(this, u" اطلاعات مخاطب "_s + StoredTextRun(Text1->text()) + u" به روز شد"_s);
        accept();
        return;
    }
    // Taken selects the typed number in Text3 for retyping. Failed means the check could not
    // finish, and nothing is added.
    switch (m_records.checkMobile(typed[ContactRecords::Mobile])) {
    case ContactRecords::MobileCheck::Taken:
        Msg::refusal(this, u"مخاطبي با اين شماره تلفن همراه قبلاً ثبت شده است "_s);
        Text3->setFocus();
        Text3->selectAll();
        return;
    case ContactRecords::MobileCheck::Failed:
        Msg::failure(this, SaveFailedText, m_records.lastError());
        return;
    case ContactRecords::MobileCheck::Free:
        break;
    }
    // A failed add reports the error and leaves the dialog open, so the user can try again.
    if (!m_records.add(typed, photo)) {
        Msg::failure(this, SaveFailedText, m_records.lastError());
        return;
    }
    Msg::success(this, u" مخاطب "_s + StoredTextRun(Text1->text()) + u" ثبت شد "_s);
    accept();
}

void Contact::Button_Cancel_Click()
{
    reject();
}

// Shows a fixed message, then returns the focus to Text2, the box this button stands beside.
void Contact::Command1_Click()
{
    Msg::success(this, u"دوستان \nهمکاران \nخانواده \nاقوام "_s);
    Text2->setFocus();
}

void Contact::Ostrel6_Click()
{
    // The typed address goes out as it stands, even when it is empty.
    OpenMail(Text6->text(), {}, {});
}

void Contact::Ostrel7_Click()
{
    // The box's text is passed as typed, so an untouched box passes its prefix alone.
    Link(Text7->text());
}

// accept() and reject() both end here in QDialog, so closing through either one clears EditFlag.
void Contact::done(int result)
{
    EditFlag = false;
    QDialog::done(result);
}

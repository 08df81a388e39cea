/*
 * Edits one website account in a dialog laid out on a fixed grid of label and box pairs.
 * Categories come from Table_Category into an editable combo box. In edit mode, the stored record
 * is read through SiteRecords into the boxes. Saving collects every box, hidden ones included,
 * into SiteTexts in column order and checks the required fields. It then either changes the record
 * or, for a new site, checks that the address is free before adding it. The constructor runs
 * Form_Load. Form_Activate runs on the first show and again after the category editor closes. done
 * clears the shared EditFlag however the dialog closes.
 */
#include "Site.h"
#include "credentials/SitePasswords.h"
#include "ui/ColonCaption.h"
#include "ui/DialogLook.h"

#include "Category.h"
#include "core/Buttons.h"
#include "core/Options.h"
#include "core/SharedFlags.h"
#include "db/DataControl.h"
#include "shell/ProfileLinks.h"
#include "shell/Shell.h"
#include "ui/CaretAtEndOnFocus.h"
#include "ui/ClickableLabel.h"
#include "ui/EditorMessages.h"
#include "ui/Fonts.h"
#include "ui/MessageBoxes.h"
#include "ui/MixedTextBox.h"
#include "ui/Pictures.h"
#include "ui/ReadingOrder.h"
#include "ui/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace {

// A grid row's top is RowTop0 + row × RowStep in twips; row 3, for example, starts at 240 + 3 ×
// 480 = 1680 twips.
constexpr int RowTop0 = TwipsToPixels(240);
constexpr int RowStep = TwipsToPixels(480);
constexpr int RowHeight = 24;
constexpr int LabelWidth = 96;
constexpr int BoxAreaWidth = 200;
// Index 0 is the right-hand column and index 1 the left. Each box ends 4 pixels before its label:
// 316 + 200 = 516 sits beside 520, and 8 + 200 = 208 sits beside 212.
constexpr int ColumnLabelX[] = {520, 212};
constexpr int ColumnBoxX[] = {316, 8};
constexpr int SmallButtonWidth = 26;
// A box given this space moves 28 pixels right and shrinks to 172. That leaves room for a 26-pixel
// button plus a 2-pixel gap at the box area's left edge.
constexpr int SmallButtonSpace = 28;
constexpr int NotesTop = TwipsToPixels(3600);
constexpr int NotesHeight = TwipsToPixels(1335);
// The hidden-fields layout starts the notes where grid row 5 would start (240 + 5 × 480 = 2640
// twips). Both layouts end at 4935 twips: 3600 + 1335 and 2640 + 2295.
constexpr int NotesTopWhenHidden = TwipsToPixels(2640);
constexpr int NotesHeightWhenHidden = TwipsToPixels(2295);

const QString NewSiteCaption = u"سايت جديد"_s;
const QString EditSiteCaption = u"ويرايش سايت"_s;
const QString SaveFailedText = u"اطلاعات سايت ذخيره نشد."_s;

int rowTop(int row)
{
    return RowTop0 + row * RowStep;
}

} // namespace

// m_records is built over *ado, so ado must stay declared before m_records in Site.h, because
// members are initialised in declaration order. The mode and id are copied from EditFlag and
// EditID once, here.
Site::Site(QWidget *parent)
    : QDialog(parent), ado(new DataControl(u"Table_Site"_s, this)),
      ado2(new DataControl(u"Table_Category"_s, this)), m_records(*ado), m_editing(EditFlag),
      m_recordId(EditID)
{
    SetUpDialog(this, u"Site"_s, NewSiteCaption);
    // Must be set before buildControls, which sizes the group box from width() and height(): 640 −
    // 16 = 624 by 451 − 64 = 387.
    setFixedSize(640, 451);
    ado->setObjectName(u"ado"_s);
    ado2->setObjectName(u"ado2"_s);
    buildControls();
    Form_Load();
}

QLabel *Site::makeLabel(const QString &name, const QString &caption, int column, int row)
{
    // Labels, boxes and buttons are children of the group box, so their grid coordinates are
    // measured from its corner.
    auto *label = new QLabel(caption, AeroGroupBox1);
    label->setObjectName(name);
    label->setGeometry(ColumnLabelX[column], rowTop(row), LabelWidth, RowHeight);
    label->setAlignment(Qt::AlignVCenter);
    ShowColonAfterWord(label);
    return label;
}

QLineEdit *Site::makeBox(const QString &name, int column, int row, Qt::LayoutDirection direction,
                         int buttonSpace)
{
    auto *box = new CaretAtEndOnFocus<QLineEdit>(AeroGroupBox1);
    box->setObjectName(name);
    box->setGeometry(ColumnBoxX[column] + buttonSpace, rowTop(row), BoxAreaWidth - buttonSpace, RowHeight);
    // Latin boxes go through ShowLeftToRightValue. Every other box only gets the direction it was
    // asked for.
    if (direction == Qt::LeftToRight)
        ShowLeftToRightValue(box);
    else
        box->setLayoutDirection(direction);
    return box;
}

QWidget *Site::makeSmallButton(const QString &name, const QString &caption, int column, int row)
{
    QWidget *button = MakeButton(AeroGroupBox1, name, caption);
    button->setGeometry(ColumnBoxX[column], rowTop(row), SmallButtonWidth, RowHeight);
    // Only an empty caption gets the link picture. That is why the Ostrel buttons pass {} while
    // Button_Add1 and Command1 show text.
    if (caption.isEmpty())
        SetButtonPicture(button, LinkPicture());
    return button;
}

void Site::buildControls()
{
    Label16 = AddTitleStrip(this, NewSiteCaption);
    AeroGroupBox1 = new QGroupBox(this);
    AeroGroupBox1->setObjectName(u"AeroGroupBox1"_s);
    AeroGroupBox1->setGeometry(8, 56, width() - 16, height() - 64);

    // The three required fields are marked with a star, as the required-fields message says.
    Label1 = makeLabel(u"Label1"_s, u":*عنوان سايت"_s, 0, 0);
    Label2 = makeLabel(u"Label2"_s, u":*آدرس سايت"_s, 1, 0);
    Label4 = makeLabel(u"Label4"_s, u":*دسته بندي"_s, 0, 1);
    Label3 = makeLabel(u"Label3"_s, u":ايميل سايت"_s, 1, 1);
    Label5 = makeLabel(u"Label5"_s, u":مدير سايت"_s, 0, 2);
    Label6 = makeLabel(u"Label6"_s, u":تلفن تماس"_s, 1, 2);
    Label15 = makeLabel(u"Label15"_s, u":نام کاربري شما"_s, 0, 3);
    Label14 = makeLabel(u"Label14"_s, u":رمز عبور شما"_s, 1, 3);
    Label8 = makeLabel(u"Label8"_s, u":شناسه تلگرام"_s, 0, 4);
    Label9 = makeLabel(u"Label9"_s, u":اينستاگرام"_s, 1, 4);
    Label13 = makeLabel(u"Label13"_s, u":شناسه فيسبوک"_s, 0, 5);
    Label10 = makeLabel(u"Label10"_s, u":شناسه توئيتر"_s, 1, 5);
    Label11 = makeLabel(u"Label11"_s, u":شناسه لينکدين"_s, 0, 6);
    Label12 = makeLabel(u"Label12"_s, u":RSS آدرس"_s, 1, 6);

    Text1 = makeBox(u"Text1"_s, 0, 0, Qt::RightToLeft, 0);
    ShowAsMixedText(Text1);
    Text2 = makeBox(u"Text2"_s, 1, 0, Qt::LeftToRight, SmallButtonSpace);
    // This runs before Text2's textChanged is connected, so the starting text does not fill the
    // feed box.
    Text2->setText(u"http://"_s);

    Text3 = new QComboBox(AeroGroupBox1);
    Text3->setObjectName(u"Text3"_s);
    Text3->setEditable(true);
    // A category typed but not chosen is not added to the list, yet typedTexts still saves it
    // through currentText.
    Text3->setInsertPolicy(QComboBox::NoInsert);
    // Placed like a box with button space in column 0, row 1, so Button_Add1 sits at its left.
    Text3->setGeometry(ColumnBoxX[0] + SmallButtonSpace, rowTop(1), BoxAreaWidth - SmallButtonSpace,
                       RowHeight);
    ShowAsMixedText(Text3);

    Text4 = makeBox(u"Text4"_s, 1, 1, Qt::LeftToRight, SmallButtonSpace);
    Text5 = makeBox(u"Text5"_s, 0, 2, Qt::RightToLeft, 0);
    ShowAsMixedText(Text5);
    Text6 = makeBox(u"Text6"_s, 1, 2, Qt::RightToLeft, 0);
    Text7 = makeBox(u"Text7"_s, 0, 3, Qt::RightToLeft, SmallButtonSpace);
    Text8 = makeBox(u"Text8"_s, 1, 3, Qt::RightToLeft, 0);
    // The phone number, user name and password sit at the right edge, as the other boxes' text
    // does, and show the digits they hold.
    for (QLineEdit *box : {Text6, Text7, Text8}) {
        box->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
        ShowStoredDigits(box);
    }
    Text8->setEchoMode(QLineEdit::Password);
    // The 20-pixel left margin keeps the text clear of Picture1. The eye is drawn from x 12 to 28
    // over the left end of this box, which starts at x 8.
    Text8->setTextMargins(20, 0, 0, 0);
    Text9 = makeBox(u"Text9"_s, 0, 4, Qt::LeftToRight, SmallButtonSpace);
    Text10 = makeBox(u"Text10"_s, 1, 4, Qt::LeftToRight, SmallButtonSpace);
    Text11 = makeBox(u"Text11"_s, 0, 5, Qt::LeftToRight, SmallButtonSpace);
    Text12 = makeBox(u"Text12"_s, 1, 5, Qt::LeftToRight, SmallButtonSpace);
    Text13 = makeBox(u"Text13"_s, 0, 6, Qt::LeftToRight, SmallButtonSpace);
    Text14 = makeBox(u"Text14"_s, 1, 6, Qt::LeftToRight, SmallButtonSpace);

    Label7 = new QLabel(u":توضيحات"_s, AeroGroupBox1);
    Label7->setObjectName(u"Label7"_s);
    Label7->setGeometry(ColumnLabelX[0], NotesTop, LabelWidth, RowHeight);
    Label7->setAlignment(Qt::AlignVCenter);
    ShowColonAfterWord(Label7);
    Text15 = new CaretAtEndOnFocus<QPlainTextEdit>(AeroGroupBox1);
    Text15->setObjectName(u"Text15"_s);
    // Spans both columns' box areas, from x 8 to 316 + 200 = 516, so it is 508 pixels wide.
    Text15->setGeometry(ColumnBoxX[1], NotesTop, ColumnBoxX[0] + BoxAreaWidth - ColumnBoxX[1], NotesHeight);
    Text15->setLayoutDirection(Qt::RightToLeft);
    // Without this, Tab would type a tab into the notes instead of leaving them.
    Text15->setTabChangesFocus(true);
    Text15->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ShowAsMixedText(Text15);

    Button_Save = MakeButton(AeroGroupBox1, u"Button_Save"_s, u"ثبت / ذخيره"_s);
    Button_Save->setGeometry(108, 345, 100, 28);
    OnClick(Button_Save, this, [this] { Button_Save_Click(); });
    Button_Cancel = MakeButton(AeroGroupBox1, u"Button_Cancel"_s, u"انصراف"_s);
    Button_Cancel->setGeometry(8, 345, 92, 28);
    OnClick(Button_Cancel, this, [this] { Button_Cancel_Click(); });

    Ostrel2 = makeSmallButton(u"Ostrel2"_s, {}, 1, 0);
    OnClick(Ostrel2, this, [this] { Ostrel2_Click(); });
    Button_Add1 = makeSmallButton(u"Button_Add1"_s, u"+"_s, 0, 1);
    OnClick(Button_Add1, this, [this] { Button_Add1_Click(); });
    Ostrel4 = makeSmallButton(u"Ostrel4"_s, {}, 1, 1);
    OnClick(Ostrel4, this, [this] { Ostrel4_Click(); });
    Command1 = makeSmallButton(u"Command1"_s, u"؟"_s, 0, 3);
    OnClick(Command1, this, [this] { Command1_Click(); });
    Ostrel9 = makeSmallButton(u"Ostrel9"_s, {}, 0, 4);
    OnClick(Ostrel9, this, [this] { Ostrel9_Click(); });
    Ostrel10 = makeSmallButton(u"Ostrel10"_s, {}, 1, 4);
    OnClick(Ostrel10, this, [this] { Ostrel10_Click(); });
    Ostrel11 = makeSmallButton(u"Ostrel11"_s, {}, 0, 5);
    OnClick(Ostrel11, this, [this] { Ostrel11_Click(); });
    Ostrel12 = makeSmallButton(u"Ostrel12"_s, {}, 1, 5);
    OnClick(Ostrel12, this, [this] { Ostrel12_Click(); });
    Ostrel13 = makeSmallButton(u"Ostrel13"_s, {}, 0, 6);
    OnClick(Ostrel13, this, [this] { Ostrel13_Click(); });
    Ostrel14 = makeSmallButton(u"Ostrel14"_s, {}, 1, 6);
    OnClick(Ostrel14, this, [this] { Ostrel14_Click(); });

    Picture1 = new ClickableLabel(AeroGroupBox1);
    Picture1->setObjectName(u"Picture1"_s);
    Picture1->setPixmap(EyePicture(16));
    Picture1->setGeometry(ColumnBoxX[1] + 4, rowTop(3) + 4, 16, 16);
    connect(Picture1, &ClickableLabel::clicked, this, &Site::Picture1_Click);

    // Holds the password box's reveal state; never seen.
    Check1 = new QCheckBox(this);
    Check1->setObjectName(u"Check1"_s);
    Check1->setToolTip(u"نمايش"_s);
    Check1->setGeometry(-500, -500, 20, 20);
    Check1->hide();

    // From here on, every change to the address rewrites the feed box. This includes the change
    // loadRecord makes before it fills Text14 with the stored feed address.
    connect(Text2, &QLineEdit::textChanged, this, &Site::Text2_Change);

    const QList<QWidget *> tabOrder = {
        Text1,       Text2,   Text3,    Text4,   Text5,    Text6,    Text7,       Text8,         Text9,
        Text10,      Text11,  Text12,   Text13,  Text14,   Text15,   Button_Save, Button_Cancel, Ostrel2,
        Button_Add1, Ostrel4, Command1, Ostrel9, Ostrel10, Ostrel11, Ostrel12,    Ostrel13,      Ostrel14};
    // Each neighbouring pair in the list sets one link of the chain. Tab runs through the fields,
    // then Save and Cancel, then the small buttons.
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder.at(i - 1), tabOrder.at(i));
}

void Site::Form_Load()
{
    // Without its database the editor can neither read nor write: it tells so and closes. An
    // editor opened on a record tells it as it reads the record.
    if (!ado->open() && !m_editing)
        RefuseAndClose(this, ado->lastError());
    // With the option off, every row stays visible and the notes keep the position buildControls
    // gave them.
    if (!Options::hideExtraSiteFields())
        return;
    // These are grid rows 5 and 6, both columns, with their buttons. Their boxes are only hidden,
    // so typedTexts still saves what they hold, and Text14 still follows the address.
    const QList<QWidget *> socialRows = {Label10,  Label11,  Label12, Label13, Ostrel11, Ostrel12,
                                         Ostrel13, Ostrel14, Text11,  Text12,  Text13,   Text14};
    for (QWidget *hidden : socialRows)
        hidden->hide();
    Label7->move(Label7->x(), NotesTopWhenHidden);
    Text15->setGeometry(Text15->x(), NotesTopWhenHidden, Text15->width(), NotesHeightWhenHidden);
}

void Site::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show runs Form_Activate here. Button_Add1_Click calls it directly for the
    // later refresh.
    if (!m_activated)
        Form_Activate();
}

// Runs when the window opens and again when the category editor opened from it closes.
void Site::Form_Activate()
{
    // Refilled on every activation so that a category added in the category editor appears at
    // once. On the first activation it runs before loadRecord, so the stored category is set on
    // the refilled list.
    fillCategories();
    // loadRecord runs only once. Returning from the category editor therefore does not overwrite
    // what the user has already changed.
    if (!m_activated) {
        m_activated = true;
        if (m_editing)
            loadRecord();
    }
    Text1->setFocus();
}

void Site::fillCategories()
{
    // On a failed refresh or an empty table, the combo keeps whatever items it already has.
    if (!ado2->refresh())
        return;
    RecordSet &rows = ado2->recordset();
    if (rows.recordCount() < 1)
        return;
    Text3->clear();
    for (rows.moveFirst(); !rows.isEof(); rows.moveNext())
        Text3->addItem(rows.text(u"Category"_s));
    // After a refill no category is chosen and the edit text is empty, including when the window
    // returns from the category editor.
    Text3->setCurrentIndex(-1);
    Text3->setEditText({});
}

void Site::loadRecord()
{
    setWindowTitle(EditSiteCaption);
    Label16->setText(EditSiteCaption);

    StoredSiteTexts stored;
    // Any outcome other than Done refuses and closes. A missing record gets SiteRecords' own text,
    // and every other problem gets the read-failed text with the store's error.
    const SiteRecords::Outcome found = m_records.load(m_recordId, &stored);
    if (found != SiteRecords::Outcome::Done) {
        RefuseAndClose(this, found == SiteRecords::Outcome::Missing
                                 ? SiteRecords::missingText()
                                 : u"اطلاعات سايت خوانده نشد."_s + u"\n"_s + m_records.lastError());
        return;
    }
    // In column order: the address fills the feed box, then the stored feed address replaces it.
    const std::array<QLineEdit *, SiteFieldCount> lines = {Text1,  Text2,  nullptr, Text4,  Text5,
                                                           Text6,  Text7,  Text8,   Text9,  Text10,
                                                           Text11, Text12, Text13,  Text14, nullptr};
    for (int k = 0; k < SiteFieldCount; ++k) {
        // A field with no stored value leaves its box as built. For example, Text2 keeps its
        // starting text.
        if (!stored[k])
            continue;
        if (k == SiteRecords::Category)
            Text3->setCurrentText(*stored[k]);
        else if (k == SiteRecords::Notes)
            Text15->setPlainText(*stored[k]);
        else
            ShowFromItsStart(lines[k], *stored[k]);
    }
    // A password that cannot be opened is marked, never shown as text that could be saved back.
    if (m_records.passwordUnreadable()) {
        Text8->clear();
        Text8->setPlaceholderText(SitePasswords::unreadableMark());
    }
}

SiteTexts Site::typedTexts() const
{
    // The order must match SiteRecords' column order. The combo box gives its edit text, so a
    // category that is not in the list is also saved.
    return {Text1->text(),  Text2->text(),  Text3->currentText(), Text4->text(),  Text5->text(),
            Text6->text(),  Text7->text(),  Text8->text(),        Text9->text(),  Text10->text(),
            Text11->text(), Text12->text(), Text13->text(),       Text14->text(), Text15->toPlainText()};
}

void Site::Button_Save_Click()
{
    const SiteTexts typed = typedTexts();
    // Nothing is written while a starred field is empty, and the dialog stays open.
    if (SiteRecords::requiredFieldMissing(typed)) {
        Msg::refusal(this, u" لطفاً فيلدهاي ستاره دار را وارد کنيد"_s);
        return;
    }
    if (m_editing) {
        const SiteRecords::Outcome changed = m_records.change(m_recordId, typed);
        // A true result means a problem was already reported. The save stops and the dialog stays
        // open.
        if (TellRecordProblem(this, changed, SiteRecords::missingText(), SaveFailedText,
                              m_records.lastError()))
            return;
        EditFlag = false;
        Msg::success(this, u" اطلاعات سايت "_s + StoredTextRun(Text1->text()) + u" به روز شد"_s);
        accept();
        return;
    }
    // Only new sites are checked for a taken address, because the edit path above returns before
    // this point.
    switch (m_records.checkAddress(typed[SiteRecords::Address])) {
    case SiteRecords::AddressCheck::Taken:
        Msg::refusal(this, u"آدرس اين سايت قبلاً ثبت شده است "_s);
        // Focusing and selecting the address lets the user overwrite it at once.
        Text2->setFocus();
        Text2->selectAll();
        return;
    case SiteRecords::AddressCheck::Failed:
        Msg::failure(this, SaveFailedText, m_records.lastError());
        return;
    case SiteRecords::AddressCheck::Free:
        break;
    }
    if (!m_records.add(typed)) {
        Msg::failure(this, SaveFailedText, m_records.lastError());
        return;
    }
    Msg::success(this, u"سايت "_s + StoredTextRun(Text1->text()) + u" ثبت شد"_s);
    accept();
}

void Site::Button_Cancel_Click()
{
    reject();
}

void Site::Button_Add1_Click()
{
    Category editor(this);
    // Modal. Form_Activate afterwards refills the categories without reloading the record.
    editor.exec();
    Form_Activate();
}

void Site::Command1_Click()
{
    Msg::success(this, u"نام کاربري و رمز عبور خود در سايت مربوطه را وارد کنيد"_s);
    Text7->setFocus();
}

void Site::Picture1_Click()
{
    // Check1 holds the state. When it is unchecked, reveal becomes true, the password shows as
    // plain text and the box is checked; the next click reverses both.
    const bool reveal = !Check1->isChecked();
    Text8->setEchoMode(reveal ? QLineEdit::Normal : QLineEdit::Password);
    Check1->setChecked(reveal);
    Text8->setFocus();
}

void Site::Text2_Change()
{
    // The feed address is derived from the address on every keystroke, replacing whatever the feed
    // box held.
    Text14->setText(SiteRecords::feedAddressFor(Text2->text()));
}

void Site::openProfile(SocialService service, const QLineEdit *box)
{
    const QString address = ProfileAddress(service, box->text());
    // An address that ProfileAddress leaves empty opens nothing. Ostrel2 and Ostrel14, by
    // contrast, pass their box text straight to Link.
    if (!address.isEmpty())
        Link(address);
}

void Site::Ostrel2_Click()
{
    Link(Text2->text());
}

void Site::Ostrel4_Click()
{
    OpenMail(Text4->text(), {}, {});
}

void Site::Ostrel9_Click()
{
    openProfile(SocialService::Telegram, Text9);
}

void Site::Ostrel10_Click()
{
    openProfile(SocialService::Instagram, Text10);
}

void Site::Ostrel11_Click()
{
    openProfile(SocialService::Facebook, Text11);
}

void Site::Ostrel12_Click()
{
    openProfile(SocialService::Twitter, Text12);
}

void Site::Ostrel13_Click()
{
    openProfile(SocialService::Linkedin, Text13);
}

void Site::Ostrel14_Click()
{
    Link(Text14->text());
}

void Site::done(int result)
{
    // accept and reject both end here, so EditFlag is cleared on every close, cancel included.
    EditFlag = false;
    QDialog::done(result);
}

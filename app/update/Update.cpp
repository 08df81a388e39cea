/*
 * Builds the update window and runs its check. On a click, the online flag copied from the main
 * window at load chooses between fetching the update flag file, showing the offline text, or
 * deciding at once from the hidden Text1 as it stands. decide() then either shows the
 * latest-version text or closes the window and offers the new version from its parent.
 */
#include "Update.h"

#include "FetchUrlText.h"
#include "OnlineFlag.h"
#include "UpdateCheck.h"
#include "core/Buttons.h"
#include "ui/ColonCaption.h"
#include "ui/DialogLook.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QColor Blue(0x00, 0x00, 0xFF);
const QColor DarkRed(0xC0, 0x00, 0x00);
const QColor Green(0x00, 0xC0, 0x00);

const QString OfflineText = u"شما به اينترنت متصل نيستيد"_s;
const QString LatestText = u"شما در حال استفاده از آخرين نسخه مي باشيد"_s;

QLabel *label(QWidget *parent, const QString &name, const QString &text)
{
    auto *made = new QLabel(text, parent);
    made->setObjectName(name);
    return made;
}

// Only the text role of the palette changes; the label's background stays as it was.
void paint(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

} // namespace

Update::Update(QWidget *parent) : QDialog(parent)
{
    SetUpDialog(this, u"Update"_s, u"به روز رساني"_s);
    buildControls();
    Form_Load();
}

Update::~Update() = default;

void Update::buildControls()
{
    auto *Image1 = new QLabel(this);
    Image1->setObjectName(u"Image1"_s);
    Image1->setPixmap(QIcon(u":/pictures/update.svg"_s).pixmap(64, 64));

    auto *grid = new QGridLayout;
    auto *Label6 = label(this, u"Label6"_s, u"3.0"_s);
    paint(Label6, Blue);
    auto *Label8 = label(this, u"Label8"_s, u"ارديبهشت 1398"_s);
    paint(Label8, Blue);
    lblMessage = label(this, u"lblMessage"_s, u"..."_s);
    paint(lblMessage, DarkRed);
    // Room for the longest status from the start, so the window keeps its width and place.
    int widest = 0;
    for (const QString &status : {OfflineText, LatestText}) {
        lblMessage->setText(status);
        widest = std::max(widest, lblMessage->sizeHint().width());
    }
    lblMessage->setText(u"..."_s);
    lblMessage->setMinimumWidth(widest);
    // Each value stands beside its caption, whatever direction its text reads in ("3.0", "...").
    for (QLabel *value : {Label6, Label8, lblMessage})
        value->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    grid->addWidget(MakeColonCaption(u":نسخه فعلي"_s, this, u"Label2"_s), 0, 0);
    grid->addWidget(Label6, 0, 1);
    grid->addWidget(MakeColonCaption(u":تاريخ انتشار"_s, this, u"Label4"_s), 1, 0);
    grid->addWidget(Label8, 1, 1);
    grid->addWidget(MakeColonCaption(u":وضعيت"_s, this, u"Label5"_s), 2, 0);
    grid->addWidget(lblMessage, 2, 1);
    grid->setColumnStretch(1, 1);

    auto *top = new QHBoxLayout;
    top->addWidget(Image1, 0, Qt::AlignTop);
    top->addLayout(grid, 1);

    Button_Update = MakeButton(this, u"Button_Update"_s, u"چک کردن براي نسخه جديد"_s);
    Button_Update->setFixedSize(200, 30);
    OnClick(Button_Update, this, [this] { Button_Update_Click(); });

    // Label1 and Text1 stay hidden; they carry the online flag and the fetched answer between
    // Form_Load, the click and decide().
    Label1 = label(this, u"Label1"_s, QString());
    Label1->hide();
    Text1 = new QLineEdit(this);
    Text1->setObjectName(u"Text1"_s);
    Text1->hide();

    auto *layout = new QVBoxLayout(this);
    // With SetFixedSize the window takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(top);
    layout->addWidget(Button_Update, 0, Qt::AlignHCenter);
    setMinimumWidth(360);
}

void Update::Form_Load()
{
    // The flag is read once, when the window is made, so a later change in the main window goes
    // unseen by this window.
    Label1->setText(MainWindowOnlineFlag());
}

void Update::showMessage(const QString &text, const QColor &color)
{
    lblMessage->setText(text);
    paint(lblMessage, color);
}

void Update::Button_Update_Click()
{
    // The flag is compared as text. "True" fetches, "False" shows the offline message, and any
    // other text, the empty one included when no main window is open, decides from Text1 as it
    // stands.
    if (Label1->text() == u"True"_s) {
        // The window stays usable while the answer is awaited; a second click waits for it.
        if (m_fetching)
            return;
        m_fetching = true;
        SetButtonEnabled(Button_Update, false);
        // The callback is tied to this window, so a window closed before the answer arrives gets
        // no call.
        FetchUrlText(UpdateFlagFileAddress(), this, [this](const QString &answer) {
            m_fetching = false;
            SetButtonEnabled(Button_Update, true);
            Text1->setText(answer);
            decide();
        });
        return;
    }
    if (Label1->text() == u"False"_s)
        return showMessage(OfflineText, DarkRed);
    decide();
}

void Update::decide()
{
    if (!AnnouncesNewVersion(Text1->text()))
        return showMessage(LatestText, Green);
    // The window closes before the question; the downloader belongs to its owner.
    accept();
    OfferNewVersion(parentWidget());
}

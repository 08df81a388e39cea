/*
 * Builds the about window: the constructor applies the shared dialog setup, then buildControls
 * stacks a gradient header, a grid of captioned details, a panel of buttons and a closing notice
 * in a fixed-size vertical layout. The header and the button panel come from their own helpers,
 * and the window's layout adopts them. Each button, and the underlined label in the header, leads
 * to a slot. Two slots compose a mail with OpenMail, two open pages whose addresses come from
 * AppSettings::makerUrl, and two run a child dialog modally on the stack.
 */
#include "About.h"

#include "Designer.h"
#include "core/Buttons.h"
#include "settings/AppSettings.h"
#include "shell/Shell.h"
#include "ui/ClickableLabel.h"
#include "ui/ColonCaption.h"
#include "ui/DialogLook.h"
#include "ui/Fonts.h"
#include "update/Update.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString ProgramName = u"نرم افزار کورول"_s;
const QString ProgramTitle = u"کورول (ساواندو)"_s;
// The room between the window's edges and its texts.
constexpr int SideMargin = 16;

// Creates a label that its parent owns and deletes. The style is applied only when one is given,
// so a label without one keeps the dialog's default look.
QLabel *label(QWidget *parent, const QString &name, const QString &text, const QString &style = {})
{
    auto *made = new QLabel(text, parent);
    made->setObjectName(name);
    if (!style.isEmpty())
        made->setStyleSheet(style);
    return made;
}

} // namespace

About::About(QWidget *parent) : QDialog(parent)
{
    SetUpDialog(this, u"About"_s, u"درباره"_s);
    buildControls();
}

About::~About() = default;

QWidget *About::buildHeader()
{
    // The picture drawn on the window: a band in the program's blues behind its name.
    auto *header = new QFrame(this);
    header->setObjectName(u"Header"_s);
    header->setStyleSheet(u"#Header { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                          "stop:0 #2f8fd8, stop:1 #1b5f96); }"_s);
    const QString white = u"color: white"_s;

    auto *Image1 = new QLabel(header);
    Image1->setObjectName(u"Image1"_s);
    // The SVG resource is rendered straight at 96 by 96 pixels rather than scaled from a smaller
    // bitmap.
    Image1->setPixmap(QIcon(u":/pictures/korvel.svg"_s).pixmap(96, 96));

    auto *Label1 =
        label(header, u"Label1"_s, ProgramTitle, u"color: white; font-size: 14pt; font-weight: bold"_s);
    auto *Label2 = label(header, u"Label2"_s, u"نسخه 3.0"_s, white);
    auto *Label3 = label(header, u"Label3"_s, u"انتشار: ارديبهشت 1398"_s, white);
    // Unlike the other header labels, this one is kept in a member and wired to Label8_Click,
    // which runs the update window.
    Label8 = new ClickableLabel(u"بررسي نسخه جديد"_s, header);
    Label8->setObjectName(u"Label8"_s);
    Label8->setStyleSheet(u"color: white; font-weight: bold; text-decoration: underline"_s);
    connect(Label8, &ClickableLabel::clicked, this, &About::Label8_Click);

    auto *texts = new QVBoxLayout;
    texts->addWidget(Label1);
    texts->addWidget(Label2);
    texts->addWidget(Label3);
    texts->addSpacing(6);
    texts->addWidget(Label8);
    texts->addStretch();
    // The row is installed on the header itself. The text column gets stretch factor 1, so it
    // takes all the width the picture leaves, and the picture stays pinned to the top.
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(14, 12, 14, 12);
    row->addWidget(Image1, 0, Qt::AlignTop);
    row->addSpacing(10);
    row->addLayout(texts, 1);
    return header;
}

QWidget *About::buildButtonPanel()
{
    auto *Frame1 = new QFrame(this);
    Frame1->setObjectName(u"Frame1"_s);
    Frame1->setStyleSheet(u"#Frame1 { background: #dbe9f6; }"_s);
    auto *buttons = new QGridLayout(Frame1);
    buttons->setContentsMargins(12, 10, 12, 10);
    // One entry per button gives its object name, its caption and the slot it runs, so the loop
    // below builds all five the same way.
    struct Entry
    {
        const char16_t *name;
        const char16_t *caption;
        void (About::*handler)();
    };
    const Entry entries[] = {
        {u"Btn_Contact", u"تماس با ما", &About::Btn_Contact_Click},
        {u"Btn_Website", u"وب سايت", &About::Btn_Website_Click},
        {u"Btn_Intro", u"معرفي کورول", &About::Btn_Intro_Click},
        {u"Btn_Designer", u"درباره طراح", &About::Btn_Designer_Click},
        {u"Btn_Donate", u"حمايت مالي از پروژه کورول", &About::Btn_Donate_Click},
    };
    int index = 0;
    for (const Entry &entry : entries) {
        QWidget *button =
            MakeButton(Frame1, QString::fromUtf16(entry.name), QString::fromUtf16(entry.caption));
        button->setFixedHeight(30);
        // The member pointer is copied out of the entry because the lambda outlives this function,
        // and with it the local entries array.
        const auto handler = entry.handler;
        OnClick(button, this, [this, handler] { (this->*handler)(); });
        // The first four buttons fill a 2 by 2 grid: index 0 goes to (0,0), 1 to (0,1), 2 to (1,0)
        // and 3 to (1,1). The fifth goes to row 2 and spans both columns.
        if (index < 4)
            buttons->addWidget(button, index / 2, index % 2);
        else
            buttons->addWidget(button, 2, 0, 1, 2);
        ++index;
    }
    return Frame1;
}

void About::buildControls()
{
    auto *details = new QGridLayout;
    details->setContentsMargins(SideMargin, 8, SideMargin, 0);
    const QString valueStyle = u"color: #1b5f96"_s;
    details->addWidget(MakeColonCaption(u":طراح و برنامه نويس"_s, this, u"Label4"_s), 0, 0);
    details->addWidget(label(this, u"Label5"_s, u"تيم کورول"_s, valueStyle), 0, 1);
    details->addWidget(MakeColonCaption(u":مرکز طراحي"_s, this, u"Label6"_s), 1, 0);
    details->addWidget(label(this, u"Label7"_s, u"تسمارو"_s, valueStyle), 1, 1);
    details->addWidget(MakeColonCaption(u":تلفن تماس"_s, this, u"Label9"_s), 2, 0);
    auto *Label11 = label(this, u"Label11"_s, AppSettings::makerPhone(), valueStyle);
    ShowLeftToRightValue(Label11);
    // AlignAbsolute makes AlignRight mean the physical right edge even under a right-to-left
    // layout, where Qt would otherwise mirror it.
    details->addWidget(Label11, 2, 1, Qt::AlignRight | Qt::AlignAbsolute);
    // Only the value column stretches, so the captions in column 0 keep their natural width.
    details->setColumnStretch(1, 1);

    auto *Label10 = label(this, u"Label10"_s, u"© تمامي حقوق اين نرم افزار براي تيم کورول محفوظ است"_s,
                          u"color: #555555"_s);
    Label10->setAlignment(Qt::AlignCenter);
    Label10->setContentsMargins(SideMargin, 0, SideMargin, 0);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    // With SetFixedSize the layout sets the window to its size hint and the window cannot be
    // resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(buildHeader());
    layout->addLayout(details);
    layout->addWidget(buildButtonPanel());
    layout->addWidget(Label10);
    setMinimumWidth(420);
}

void About::Btn_Contact_Click()
{
    // The mail goes to the maker's address, with the program name as subject and an empty body.
    OpenMail(AppSettings::makerMail(), ProgramName, QString());
}

void About::Btn_Website_Click()
{
    Link(AppSettings::makerUrl(u"https"_s));
}

void About::Btn_Intro_Click()
{
    // The recipient is left empty so the user picks one. The body carries the download address
    // that makerUrl builds from the scheme and the page path.
    OpenMail(QString(), u"معرفي "_s + ProgramName + u" (ساواندو)"_s,
             u"دانلود "_s + ProgramName + u" (ساواندو) "_s +
                 AppSettings::makerUrl(u"https"_s, u"/9-kor-vel.html"_s));
}

void About::Btn_Designer_Click()
{
    // The dialog lives on the stack: exec blocks until it closes, and it is destroyed when this
    // slot returns.
    Designer window(this);
    window.exec();
}

void About::Btn_Donate_Click()
{
    Link(AppSettings::makerUrl(u"https"_s, u"/donate.html"_s));
}

void About::Label8_Click()
{
    // The update window is shown modally and destroyed on return, just like the designer window.
    Update window(this);
    window.exec();
}

/*
 * Builds the team window: a header row above a fixed-height viewport frame, inside which a taller
 * panel of text sections climbs upward without end. The panel is a child of the viewport but sits
 * in no layout, so setPanelTop can move it freely and the viewport clips whatever lies outside it.
 * A precise 16 ms timer calls Timer1_Timer, which takes the next top from NextPanelTop. m_panelTop
 * keeps that position in twips and converts it to pixels only when the panel moves, so rounding
 * never builds up. resizeEvent keeps the panel as wide as the viewport.
 */
#include "Designer.h"

#include "core/Buttons.h"
#include "files/ProgramFolder.h"
#include "settings/AppSettings.h"
#include "shell/Shell.h"
#include "ui/DialogLook.h"
#include "ui/Fonts.h"
#include "ui/ReadingOrder.h"
#include "ui/Twips.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The panel starts at 3960 twips, just inside this 4095-twip height, so only its top edge shows at
// first.
constexpr int ViewportHeightTwips = 4095;
constexpr int PanelHeightTwips = 9855;

QLabel *label(QWidget *parent, const QString &name, const QString &text, const QString &style = {})
{
    auto *made = new QLabel(text, parent);
    made->setObjectName(name);
    // Word wrap is on for every label here, because section lines can be longer than the 440-pixel
    // window.
    made->setWordWrap(true);
    if (!style.isEmpty())
        made->setStyleSheet(style);
    return made;
}

QFrame *separator(QWidget *parent, const QString &name)
{
    auto *line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(u"color: #c0c0c0"_s);
    return line;
}

void addSection(QWidget *panel, QVBoxLayout *layout, const QString &heading, const QStringList &lines)
{
    // Headings and bullet lines get an empty object name, since nothing looks them up by name.
    layout->addWidget(label(panel, QString(), heading, u"color: #1b5f96; font-weight: bold"_s));
    for (const QString &line : lines) {
        QLabel *shown = label(panel, QString(), u"• "_s + line);
        // The addresses and the number in a line show the digits they hold.
        if (HoldsLeftToRightRun(line)) {
            // The rich-text format is needed so the markup from RichTextWithStoredDigits is
            // rendered, not shown as literal text. The text it converts already carries the
            // bullet.
            shown->setTextFormat(Qt::RichText);
            shown->setText(RichTextWithStoredDigits(shown->text()));
        }
        layout->addWidget(shown);
    }
    // The 18 pixels separate this section from the next one.
    layout->addSpacing(18);
}

} // namespace

int Designer::NextPanelTop(int top)
{
    // Each step moves the panel up by StepTwips while its top is above PanelLastTop, then sends it
    // back to PanelRestartTop. For example, 3960 becomes 3957, -9799 becomes -9802, and -9800
    // itself becomes 3900.
    return top > PanelLastTop ? top - StepTwips : PanelRestartTop;
}

Designer::Designer(QWidget *parent) : QDialog(parent)
{
    SetUpDialog(this, u"Designer"_s, u"درباره طراح"_s);
    buildControls();
}

Designer::~Designer() = default;

QFrame *Designer::buildPanel(QWidget *viewport)
{
    auto *panel = new QFrame(viewport);
    panel->setObjectName(u"Frame1"_s);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(24, 12, 24, 12);
    // Only the contact lines wrap their values in LeftToRightRun; the other sections are plain
    // text.
    addSection(panel, layout, u"راه هاي ارتباط با تيم"_s,
               {u"پست الکترونيک: "_s + LeftToRightRun(AppSettings::makerMail()),
                u"وب سايت: "_s + LeftToRightRun(AppSettings::makerHost()),
                u"تلفن: "_s + LeftToRightRun(AppSettings::makerPhone())});
    addSection(panel, layout, u"زمينه هاي تخصصي"_s,
               {u"برنامه نويسي نرم افزارهاي روميزي"_s, u"طراحي رابط کاربري فارسي و راست به چپ"_s,
                u"پايگاه داده و نگهداري امن اطلاعات"_s, u"رمزنگاري و حفاظت از گذرواژه ها"_s,
                u"آزمون خودکار نرم افزار"_s});
    addSection(panel, layout, u"فعاليت ها و دستاوردهاي برگزيده"_s,
               {u"ساخت کورول، نگهدارنده حساب ها و مخاطبان کاربران فارسي زبان"_s,
                u"ساخت کتابخانه دکمه اُسترل براي پنجره هاي برنامه"_s,
                u"ساخت مبدل پايگاه داده نسخه هاي پيشين کورول"_s,
                u"پشتيباني از خبرخوان و دفترچه تلفن در يک برنامه"_s});
    // The stretch keeps the sections packed at the top once the panel is given a fixed height
    // taller than its text.
    layout->addStretch();
    // This 9855-twip height, together with PanelLastTop (-9800), makes the restart happen only
    // after nearly all of the panel has passed above the viewport.
    panel->setFixedHeight(TwipsToPixels(PanelHeightTwips));
    return panel;
}

void Designer::buildControls()
{
    setStyleSheet(u"#Designer { background: white; }"_s);
    // The white background set in the style sheet is drawn only because auto-fill is turned on.
    setAutoFillBackground(true);

    auto *Image1 = new QLabel(this);
    Image1->setObjectName(u"Image1"_s);
    Image1->setPixmap(QIcon(u":/pictures/team.svg"_s).pixmap(96, 96));
    auto *Label29 = label(this, u"Label29"_s, u"تيم کورول"_s, u"font-size: 13pt; font-weight: bold"_s);
    auto *Label28 = label(this, u"Label28"_s, u"طراحي و توسعه نرم افزار"_s, u"color: #1b5f96"_s);
    auto *Label1 = label(this, u"Label1"_s, u"گروهي کوچک از برنامه نويسان و طراحان"_s, u"color: #555555"_s);
    auto *cmd_Resume = MakeButton(this, u"cmd_Resume"_s, u"مشاهده رزومه کاري"_s);
    cmd_Resume->setFixedSize(150, 30);
    OnClick(cmd_Resume, this, [this] { cmd_Resume_Click(); });

    auto *names = new QVBoxLayout;
    names->addWidget(Label29);
    names->addWidget(Label28);
    names->addWidget(Label1);
    // With AlignAbsolute, the button is placed at the physical right edge whatever the layout
    // direction.
    names->addWidget(cmd_Resume, 0, Qt::AlignRight | Qt::AlignAbsolute);
    auto *top = new QHBoxLayout;
    top->setContentsMargins(16, 12, 16, 8);
    top->addWidget(Image1, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(names, 1);

    Frame2 = new QFrame(this);
    Frame2->setObjectName(u"Frame2"_s);
    Frame2->setFixedHeight(TwipsToPixels(ViewportHeightTwips));
    // The panel is created as a child of the viewport and is never added to a layout.
    Frame1 = buildPanel(Frame2);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(top);
    layout->addWidget(separator(this, u"Line1"_s));
    layout->addWidget(Frame2);
    layout->addWidget(separator(this, u"Line2"_s));
    setFixedWidth(440);

    // The design's 1 ms timer fired at the system timer's pace, about every 15.6 ms: 3 twips a
    // tick, some 13 pixels a second.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(u"Timer1"_s);
    // PreciseTimer holds the 16 ms interval to the millisecond, which keeps the climbing speed
    // even.
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setInterval(16);
    connect(Timer1, &QTimer::timeout, this, &Designer::Timer1_Timer);
    // The starting position is applied before the timer starts, so the panel is already in place
    // when the window first shows.
    setPanelTop(PanelStartTop);
    Timer1->start();
}

void Designer::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The panel is in no layout, so nothing else would size it. The base class handles the event
    // first, and then the panel takes the viewport's current width.
    Frame1->setFixedWidth(Frame2->width());
}

void Designer::setPanelTop(int twips)
{
    m_panelTop = twips;
    // Only the pixel move is rounded; the stored value stays exact in twips for the next step.
    Frame1->move(0, TwipsToPixels(twips));
}

void Designer::Timer1_Timer()
{
    setPanelTop(NextPanelTop(m_panelTop));
}

void Designer::cmd_Resume_Click()
{
    // The résumé is opened from the installation's files, not from the user's data folder.
    OpenDocument(InstalledFile(u"resume.pdf"_s));
}

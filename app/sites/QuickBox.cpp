/*
 * Builds a fixed-size box holding a drag handle and one button per link, with a close button last.
 * Each link button is paired with a list column. enableForCurrentRow asks the cell function for
 * that column's text in the current row and enables the button only when the text is not empty. A
 * click reads the same cell again at that moment. For the social buttons it passes the text
 * through ProfileAddress; the feed button and the mail button use it as it stands. The result then
 * goes to Link or OpenMail.
 */
#include "QuickBox.h"

#include "SiteColumns.h"
#include "core/Buttons.h"
#include "shell/ProfileLinks.h"
#include "shell/Shell.h"
#include "ui/WindowDragHandle.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Small enough that the whole box, at the top edge either layout gives it, stays inside the
// window above the status bar, whatever height the font would give the buttons.
constexpr int HandleHeight = 16;
// With the 16-pixel handle, eight buttons and the layout's spacing and margins, the box asks for
// about 4 + 16 + 8 × (2 + 24) + 4 = 232 pixels of height, plus its frame.
constexpr int ButtonHeight = 24;

} // namespace

QuickBox::QuickBox(std::function<QString(int)> cell, QWidget *parent)
    : QGroupBox(parent), m_cell(std::move(cell))
{
    setObjectName(u"QuickBox"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);

    Image1 = new QLabel(u"⠿"_s, this);
    Image1->setObjectName(u"Image1"_s);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setCursor(Qt::SizeAllCursor);
    Image1->setToolTip(u"جابجايي"_s);
    Image1->setFixedHeight(HandleHeight);
    (new WindowDragHandle(this))->addHandle(Image1);
    layout->addWidget(Image1);

    addButton(u"Btn_Email"_s, u"ايميل"_s, SiteColumnIndex::Email, &QuickBox::Btn_Email_Click);
    addButton(u"Btn_Telegram"_s, u"تلگرام"_s, SiteColumnIndex::Telegram, &QuickBox::Btn_Telegram_Click);
    addButton(u"Btn_Instagram"_s, u"اينستاگرام"_s, SiteColumnIndex::Instagram,
              &QuickBox::Btn_Instagram_Click);
    addButton(u"Btn_Facebook"_s, u"فيسبوک"_s, SiteColumnIndex::Facebook, &QuickBox::Btn_Facebook_Click);
    addButton(u"Btn_Twitter"_s, u"توئيتر"_s, SiteColumnIndex::Twitter, &QuickBox::Btn_Twitter_Click);
    addButton(u"Btn_Linkedin"_s, u"لينکدين"_s, SiteColumnIndex::Linkedin, &QuickBox::Btn_Linkedin_Click);
    addButton(u"Btn_Rss"_s, u"آر اس اس"_s, SiteColumnIndex::Rss, &QuickBox::Btn_Rss_Click);
    addButton(u"Btn_ExitBox"_s, u"بستن"_s, -1, &QuickBox::Btn_ExitBox_Click);
    // Must come after every addButton call, because sizeHint only counts the widgets already in
    // the layout. After this line the box no longer resizes.
    setFixedSize(sizeHint().expandedTo(QSize(92, 0)));
}

void QuickBox::addButton(const QString &name, const QString &caption, int column, void (QuickBox::*handler)())
{
    QWidget *button = MakeButton(this, name, caption);
    button->setFixedHeight(ButtonHeight);
    // Each button calls the slot whose member pointer was passed in, so one helper serves all
    // eight buttons.
    OnClick(button, this, [this, handler] { (this->*handler)(); });
    layout()->addWidget(button);
    // The close button is added with column -1, so it is never in m_buttons and
    // enableForCurrentRow never disables it.
    if (column >= 0)
        m_buttons.append({button, column});
}

QWidget *QuickBox::button(const QString &name) const
{
    // Searches the box's descendants by object name and returns null when no widget has that name.
    return findChild<QWidget *>(name);
}

void QuickBox::enableForCurrentRow()
{
    // An empty cell disables its button and any text enables it. For example, a row whose Telegram
    // cell is empty leaves Btn_Telegram disabled.
    for (const LinkButton &link : std::as_const(m_buttons))
        SetButtonEnabled(link.button, !m_cell(link.column).isEmpty());
}

void QuickBox::Btn_Email_Click()
{
    // The address is read from the current row at click time, not when the buttons were last
    // enabled.
    OpenMail(m_cell(SiteColumnIndex::Email), QString(), QString());
}

void QuickBox::Btn_Telegram_Click()
{
    Link(ProfileAddress(SocialService::Telegram, m_cell(SiteColumnIndex::Telegram)));
}

void QuickBox::Btn_Instagram_Click()
{
    Link(ProfileAddress(SocialService::Instagram, m_cell(SiteColumnIndex::Instagram)));
}

void QuickBox::Btn_Facebook_Click()
{
    Link(ProfileAddress(SocialService::Facebook, m_cell(SiteColumnIndex::Facebook)));
}

void QuickBox::Btn_Twitter_Click()
{
    Link(ProfileAddress(SocialService::Twitter, m_cell(SiteColumnIndex::Twitter)));
}

void QuickBox::Btn_Linkedin_Click()
{
    Link(ProfileAddress(SocialService::Linkedin, m_cell(SiteColumnIndex::Linkedin)));
}

void QuickBox::Btn_Rss_Click()
{
    // The feed cell is opened as written; unlike the profile buttons, it does not go through
    // ProfileAddress.
    Link(m_cell(SiteColumnIndex::Rss));
}

void QuickBox::Btn_ExitBox_Click()
{
    hide();
}

/*
 * Builds the main window's ribbon from fixed tables. Every button carries a MainCommand id; the
 * ribbon's execute signal later hands that id to MainCommands, and the same id keys the button's
 * picture in the image list. The application menu, the tab with its groups, the tab-row button and
 * the two quick-access buttons are added in turn. After that the ribbon becomes the window's menu
 * widget, its status bar becomes the window's status bar, and the font is set last.
 */
#include "MainRibbon.h"

#include "MainCommandIds.h"
#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonControl.h"
#include "ribbon/RibbonControls.h"
#include "ribbon/RibbonGroup.h"
#include "ribbon/RibbonImageList.h"
#include "ribbon/RibbonStatusBar.h"
#include "ribbon/RibbonTab.h"
#include "ui/Fonts.h"

#include <QFont>
#include <QList>
#include <QMainWindow>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// One ribbon group: its caption and its buttons in order, each a command id with its caption.
struct GroupDesign
{
    QString caption;
    QList<std::pair<int, QString>> buttons;
};

RibbonImageList *makeImageList(QObject *owner)
{
    auto *images = new RibbonImageList(owner);
    images->setObjectName(u"ImageManager1"_s);
    QList<int> keys;
    // Keys 1 to 20 cover the command ids from NewSite to WebSite and two more numbers beyond them.
    for (int key = 1; key <= 20; ++key)
        keys.append(key);
    keys << MainCommand::ApplicationIcon << MainCommand::Exit << MainCommand::Minimize;
    // Each key names its own file, so key 5 loads ":/icons/5.svg".
    for (int key : keys)
        images->addFile(key, u":/icons/%1.svg"_s.arg(key));
    return images;
}

void addApplicationMenu(RibbonBar *ribbon)
{
    ribbon->setApplicationIconKey(MainCommand::ApplicationIcon);
    ribbon->setApplicationCaption(u"سيستم"_s);
    RibbonControls *menu = ribbon->applicationMenu();
    // Options opens the menu, with no group line above it.
    menu->add(MainCommand::Options, u"تنظيمات"_s)->setBeginGroup(false);
    menu->add(MainCommand::About, u"درباره کورول"_s);
    menu->add(MainCommand::Exit, u"خروج"_s);
}

void addTab(RibbonBar *ribbon)
{
    const QList<GroupDesign> groups = {
        {u"عمليات"_s,
         {{MainCommand::NewSite, u" جديد "_s},
          {MainCommand::EditSite, u" ويرايش "_s},
          {MainCommand::DeleteSite, u" حذف "_s},
          {MainCommand::ShowAddress, u" نمايش "_s},
          {MainCommand::SendIntroduction, u" ارسال "_s},
          {MainCommand::CallSite, u" تماس "_s}}},
        {u"گزارش"_s,
         {{MainCommand::PrintSite, u" چاپ سايت "_s},
          {MainCommand::PrintList, u" چاپ ليست "_s},
          {MainCommand::ExportList, u" خروجي اکسل "_s}}},
        {u"امکانات/تنظيمات"_s,
         {{MainCommand::PhoneBook, u" دفترچه تلفن "_s},
          {MainCommand::NewsFeeds, u" خبرخوان "_s},
          {MainCommand::ChangePassword, u" تغيير رمز "_s},
          {MainCommand::Categories, u" دسته بندي "_s},
          {MainCommand::Options, u" تنظيمات "_s}}},
        {u"بانک اطلاعات"_s,
         {{MainCommand::Backup, u" پشتيبان گيري "_s}, {MainCommand::Restore, u" بازگرداني "_s}}},
        {u"درباره"_s, {{MainCommand::About, u" درباره کورول "_s}, {MainCommand::WebSite, u" وب سايت "_s}}},
    };
    // The tab is inserted at index 0, so it stands first.
    RibbonTab *tab = ribbon->insertTab(0, u"منوي كاربري"_s);
    for (const GroupDesign &design : groups) {
        // Groups and their buttons are added in the table's order, which is the order shown.
        RibbonGroup *group = tab->addGroup(design.caption, 0);
        for (const auto &[id, caption] : design.buttons)
            group->controls()->add(id, caption);
    }
}

void addStatusBar(QMainWindow *window, RibbonStatusBar *statusBar)
{
    window->setStatusBar(statusBar);
    statusBar->show();
    // The panes are added in this order: the text pane, then the three lock-key panes.
    for (int pane : {int(RibbonStatusBar::TextPane), int(RibbonStatusBar::CapsLockPane),
                     int(RibbonStatusBar::NumLockPane), int(RibbonStatusBar::ScrollLockPane)})
        statusBar->addPane(pane);
    statusBar->setIdleText(u" » نرم افزار کورول (ساواندو) - نسخه: 3.0 "_s);
}

} // namespace

RibbonBar *BuildRibbon(QMainWindow *window)
{
    auto *ribbon = new RibbonBar(window);
    ribbon->setObjectName(u"CommandBars"_s);
    ribbon->setImageList(makeImageList(window));
    addApplicationMenu(ribbon);
    addTab(ribbon);
    ribbon->tabRowControls()->add(MainCommand::AdvertOrder, u" سفارش تبليغات "_s)->setFlags(1);
    // The quick-access buttons get empty captions; they show only the pictures keyed by their ids.
    ribbon->quickAccessControls()->add(MainCommand::Exit, QString());
    ribbon->quickAccessControls()->add(MainCommand::Minimize, QString());
    window->setMenuWidget(ribbon);
    addStatusBar(window, ribbon->statusBar());
    // The font is set after every control has been added.
    ribbon->setFont(NamedFont(u"b nazanin bold"_s, 9));
    return ribbon;
}

/*
 * Builds the website list's pop-up menu: six named items, each wired to a slot that passes
 * straight to MainCommands. The constructor installs the menu as an event filter on the list's
 * viewport. A right-button press there makes the row under the pointer current, then pops the
 * menu, so the commands act on the clicked row. The menu keeps references to the host and the
 * commands, so both must outlive it.
 */
#include "SiteListMenu.h"

#include "MainCommands.h"
#include "SiteListHost.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QMouseEvent>

using namespace Qt::StringLiterals;

SiteListMenu::SiteListMenu(SiteListHost &host, MainCommands &commands, QWidget *parent)
    : QMenu(parent), m_host(host), m_commands(commands)
{
    setObjectName(u"Menu"_s);
    M_Show = addItem(u"M_Show"_s, u"نمايش"_s, &SiteListMenu::M_Show_Click);
    addSeparatorNamed(u"a1"_s);
    M_Edit = addItem(u"M_Edit"_s, u"ويرايش"_s, &SiteListMenu::M_Edit_Click);
    M_Delete = addItem(u"M_Delete"_s, u"حذف"_s, &SiteListMenu::M_Delete_Click);
    addSeparatorNamed(u"a2"_s);
    M_Print = addItem(u"M_Print"_s, u"چاپ"_s, &SiteListMenu::M_Print_Click);
    addSeparatorNamed(u"a3"_s);
    M_Intro = addItem(u"M_Intro"_s, u"ارسال"_s, &SiteListMenu::M_Intro_Click);
    M_Call = addItem(u"M_Call"_s, u"تماس"_s, &SiteListMenu::M_Call_Click);

    // The filter sits on the viewport rather than the list, because mouse presses on the rows are
    // delivered to the viewport.
    if (QAbstractItemView *list = host.siteList())
        list->viewport()->installEventFilter(this);
}

QAction *SiteListMenu::addItem(const QString &name, const QString &caption, void (SiteListMenu::*handler)())
{
    QAction *item = addAction(caption);
    item->setObjectName(name);
    connect(item, &QAction::triggered, this, handler);
    return item;
}

void SiteListMenu::addSeparatorNamed(const QString &name)
{
    addSeparator()->setObjectName(name);
}

bool SiteListMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton)
            VSG_MouseDown(mouse->position().toPoint(), mouse->globalPosition().toPoint());
    }
    // Nothing is consumed here; the press is passed on as the base filter decides, so the list
    // still gets its own handling of the click.
    return QMenu::eventFilter(watched, event);
}

void SiteListMenu::VSG_MouseDown(const QPoint &position, const QPoint &globalPosition)
{
    // The row under the pointer becomes the current one, so the items act on it.
    QAbstractItemView *list = m_host.siteList();
    const QModelIndex index = list->indexAt(position);
    // A press below the last row gives no valid index; the current row stays as it was, and the
    // menu then acts on that row.
    if (index.isValid())
        list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                           QItemSelectionModel::Rows);
    // With an empty record set no menu opens, so no item can run without a row.
    if (m_host.listRowCount() >= 1)
        popup(globalPosition);
}

void SiteListMenu::M_Show_Click()
{
    m_commands.showAddress();
}

void SiteListMenu::M_Edit_Click()
{
    m_commands.editSite();
}

void SiteListMenu::M_Delete_Click()
{
    // Delete and print pass WholeList as what follows them; show, edit, send and call take no such
    // choice.
    m_commands.deleteSite(MainCommands::ListAfter::WholeList);
}

void SiteListMenu::M_Print_Click()
{
    m_commands.printSite(MainCommands::ListAfter::WholeList);
}

void SiteListMenu::M_Intro_Click()
{
    m_commands.sendIntroduction();
}

void SiteListMenu::M_Call_Click()
{
    m_commands.callSite();
}

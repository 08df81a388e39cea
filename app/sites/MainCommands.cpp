/*
 * Carries out the main window's ribbon commands by id, acting on the website list that the host
 * holds. The ribbon's execute signal reaches CommandBars_Execute, which passes the control's id to
 * run; run switches either to a member here or to a window opener from CommandWindows. Row
 * commands read the chosen row through the host's currentCell, and they refuse, or do nothing,
 * while the list is empty. Delete and one-account print read the list again afterwards and,
 * depending on ListAfter, apply the search again. The shared EditFlag and EditID are set before
 * the editor opens.
 */
#include "MainCommands.h"

#include "CommandWindows.h"
#include "MainCommandIds.h"
#include "SiteDeletion.h"
#include "SiteListHost.h"
#include "SiteRecords.h"
#include "core/SharedFlags.h"
#include "ribbon/RibbonControl.h"
#include "settings/AppSettings.h"
#include "shell/Shell.h"
#include "ui/EditorMessages.h"
#include "ui/MessageBoxes.h"

#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

// Asked before dialling; only a yes opens the tel link.
const QString CallQuestion = u"ارتباط تلفني با مدير سايت، از طريق مودم ديال آپ امکان پذير است\n"
                             u"لذا شما بايد درايور مودم خود را بطور کامل نصب کنيد و کابل تلفن خانگي\n"
                             u"را به مودم ديال آپ وصل کنيد\n"
                             u"\n"
                             u"آيا تنظيمات را انجام داده و ميخواهيد ادامه دهيد ؟"_s;

} // namespace

MainCommands::MainCommands(SiteListHost &host, QObject *parent) : QObject(parent), m_host(host) {}

void MainCommands::CommandBars_Execute(RibbonControl *control)
{
    // A null control is ignored.
    if (control)
        run(control->id());
}

void MainCommands::run(int id)
{
    // Fetched once for the window openers that take an owner.
    QWidget *owner = m_host.hostWindow();
    switch (id) {
    case MainCommand::NewSite:
        return newSite();
    case MainCommand::EditSite:
        return editSite();
    case MainCommand::DeleteSite:
        return deleteSite(ListAfter::SearchApplied);
    case MainCommand::ShowAddress:
        return showAddress();
    case MainCommand::SendIntroduction:
        return sendIntroduction();
    case MainCommand::CallSite:
        return callSite();
    case MainCommand::PrintSite:
        return printSite(ListAfter::SearchApplied);
    case MainCommand::PrintList:
        return printList();
    case MainCommand::ExportList:
        return ExportSiteList(m_host);
    case MainCommand::PhoneBook:
        return ShowPhoneBook(owner);
    case MainCommand::NewsFeeds:
        return ShowNewsFeeds(owner);
    case MainCommand::ChangePassword:
        return ShowPasswordChange(owner);
    case MainCommand::Categories:
        return ShowCategories(owner);
    case MainCommand::Options:
        return showOptions();
    case MainCommand::Backup:
        return ShowBank(m_host, BankPage::Backup);
    case MainCommand::Restore:
        return ShowBank(m_host, BankPage::Restore);
    case MainCommand::About:
        return ShowAbout(owner);
    case MainCommand::WebSite:
        return openWebSite();
    case MainCommand::Exit:
        return m_host.endProgram();
    case MainCommand::Minimize:
        return minimize();
    case MainCommand::AdvertOrder:
        return openAdvertOrder();
    default:
        return;
    }
}

bool MainCommands::listIsEmpty() const
{
    // Empty means fewer than one row.
    return m_host.listRowCount() < 1;
}

void MainCommands::newSite()
{
    ShowSiteEditor(m_host.hostWindow());
}

void MainCommands::editSite()
{
    if (listIsEmpty()) {
        Msg::refusal(m_host.hostWindow(), u"موردي براي ويرايش وجود ندارد"_s);
        return;
    }
    // The ID cell is trimmed and parsed, so " 42 " gives 42; EditID changes only when the parse
    // succeeds.
    EditFlag = true;
    bool isNumber = false;
    const qint64 id = m_host.currentCell(SiteColumnIndex::ID).trimmed().toLongLong(&isNumber);
    if (isNumber)
        EditID = id;
    ShowSiteEditor(m_host.hostWindow());
}

void MainCommands::deleteSite(ListAfter after)
{
    QWidget *owner = m_host.hostWindow();
    if (listIsEmpty()) {
        Msg::refusal(owner, u"موردي براي حذف وجود ندارد"_s);
        return;
    }
    // The row chosen when the question is asked: the list may be read anew while it is open.
    bool isNumber = false;
    const qint64 id = m_host.currentCell(SiteColumnIndex::ID).trimmed().toLongLong(&isNumber);
    // The delete runs only on a yes and a numeric ID; the outcome, a missing record included, is
    // shown through TellRecordProblem.
    if (Msg::ask(owner, u" آيا مي خواهيد اين سايت را حذف کنيد ؟"_s, QMessageBox::Warning) && isNumber) {
        QString failure;
        TellRecordProblem(owner, DeleteSiteRecord(id, &failure), SiteRecords::missingText(),
                          u"سايت حذف نشد."_s, failure);
    }
    // The list is read again and the counts rewritten after the question, whatever the answer.
    m_host.runListQuery();
    m_host.writeCountLabels();
    m_host.focusSearchBox();
    finishList(after);
}

void MainCommands::finishList(ListAfter after)
{
    // With WholeList, the list stays as the host's runListQuery left it.
    if (after == ListAfter::SearchApplied)
        m_host.applySearch();
}

void MainCommands::showAddress()
{
    if (listIsEmpty())
        return;
    // Link is given the address cell of the chosen row.
    Link(m_host.currentCell(SiteColumnIndex::Address));
}

void MainCommands::sendIntroduction()
{
    if (listIsEmpty())
        return;
    const QString title = m_host.currentCell(SiteColumnIndex::Onvan);
    const QString address = m_host.currentCell(SiteColumnIndex::Address);
    // The mail has no recipient; the subject ends with the site's title, and the body is the
    // title, a blank and the address.
    OpenMail(QString(), u"معرفي سايت "_s + title, title + u' ' + address);
}

void MainCommands::callSite()
{
    if (listIsEmpty())
        return;
    const QString number = m_host.currentCell(SiteColumnIndex::Mobile);
    // An empty mobile cell ends the command before any question is asked.
    if (number.isEmpty())
        return;
    // Focus goes back to the search box whether or not the call was made.
    if (Msg::ask(m_host.hostWindow(), CallQuestion, QMessageBox::Information))
        Link(TelUrl(number).toString());
    m_host.focusSearchBox();
}

void MainCommands::printSite(ListAfter after)
{
    if (listIsEmpty()) {
        Msg::refusal(m_host.hostWindow(), u"موردي براي چاپ وجود ندارد"_s);
        return;
    }
    bool isNumber = false;
    const qint64 id = m_host.currentCell(SiteColumnIndex::ID).trimmed().toLongLong(&isNumber);
    // With a non-numeric ID no preview opens, yet the list is still read again.
    if (isNumber)
        ShowSiteReport(m_host.hostWindow(), id);
    m_host.runListQuery();
    finishList(after);
}

void MainCommands::printList()
{
    if (listIsEmpty()) {
        Msg::refusal(m_host.hostWindow(), u"موردي براي چاپ وجود ندارد"_s);
        return;
    }
    ShowSiteListReport(m_host);
    // The list preview is followed by a fresh read of the whole list, then the search is applied
    // again.
    m_host.runListQuery();
    m_host.applySearch();
}

void MainCommands::showOptions()
{
    // The flag is cleared first; ShowSettings sets it to "1" when the dialog saves, and the main
    // window checks it when it reactivates.
    m_host.setSettingsChangedFlag(u"0"_s);
    ShowSettings(m_host);
}

void MainCommands::openWebSite()
{
    // The site address is built by makerUrl over http.
    Link(AppSettings::makerUrl(u"http"_s));
}

void MainCommands::openAdvertOrder()
{
    // Built like openWebSite's address, with the advert order page's path.
    Link(AppSettings::makerUrl(u"http"_s, u"/adv-korvel.html"_s));
}

void MainCommands::minimize()
{
    QWidget *window = m_host.hostWindow();
    // The minimized bit is OR-ed in, so the window's other state bits, such as maximized, are
    // kept.
    window->setWindowState(window->windowState() | Qt::WindowMinimized);
}

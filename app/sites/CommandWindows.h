#pragma once

#include <QtGlobal>

class QWidget;
class SiteListHost;

// The windows that the main window's commands open, each shown modally and owned by
// `owner`. Those whose window is not built yet do nothing for now.

// The website editor `Site`, in add mode or, with EditFlag set, on record EditID.
void ShowSiteEditor(QWidget *owner);
// The preview of one account (`Print_Site`) for the record with this ID.
void ShowSiteReport(QWidget *owner, qint64 id);
// The preview of the list as the grid shows it (`Print_Site_List`).
void ShowSiteListReport(SiteListHost &host);
// The spreadsheet export of the list as the grid shows it.
void ExportSiteList(SiteListHost &host);
void ShowPhoneBook(QWidget *owner);
void ShowNewsFeeds(QWidget *owner);
void ShowPasswordChange(QWidget *owner);
void ShowCategories(QWidget *owner);
// The options dialog; its Save sets the main window's settings-changed flag.
void ShowSettings(SiteListHost &host);

enum class BankPage
{
    Backup,
    Restore
};
// The backup window `Bank` on one of its two pages, the other page unavailable. A restore
// that replaced the database ends the program.
void ShowBank(SiteListHost &host, BankPage page);
void ShowAbout(QWidget *owner);

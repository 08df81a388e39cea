#include "CommandWindows.h"

// Each of these opens its window once that window exists in the program.

void ShowSiteEditor(QWidget *) {}

void ShowSiteReport(QWidget *, qint64) {}

void ShowSiteListReport(SiteListHost &) {}

void ExportSiteList(SiteListHost &) {}

void ShowPhoneBook(QWidget *) {}

void ShowNewsFeeds(QWidget *) {}

void ShowPasswordChange(QWidget *) {}

void ShowCategories(QWidget *) {}

void ShowSettings(QWidget *) {}

// Captions: backup "پشتيبان گيري از اطلاعات" (page 0, page 1 unavailable); restore
// "بازگرداني اطلاعات" (page 1, page 0 unavailable).
void ShowBank(QWidget *, BankPage) {}

void ShowAbout(QWidget *) {}

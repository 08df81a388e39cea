#include "CommandWindows.h"

#include "Category.h"
#include "Site.h"
#include "SiteListExport.h"
#include "SiteListHost.h"
#include "SiteReportDesigns.h"
#include "SiteReports.h"
#include "core/About.h"
#include "core/Options.h"
#include "core/Pass.h"
#include "core/Settings.h"
#include "report/ReportPreview.h"
#include "shell/Shell.h"
#include "ui/LongTaskProgress.h"
#include "ui/MessageBoxes.h"

#include <QAbstractItemView>

using namespace Qt::StringLiterals;

// Each of these opens its window; those whose window does not exist yet do nothing.

void ShowSiteEditor(QWidget *owner)
{
    Site editor(owner);
    editor.exec();
}

void ShowSiteReport(QWidget *owner, qint64 id)
{
    ReportPreview preview(ReportDocument(PrintSiteDesign(), SiteReportRecords(id)), owner);
    preview.exec();
}

void ShowSiteListReport(SiteListHost &host)
{
    ReportPreview preview(ReportDocument(PrintSiteListDesign(), SiteListReportRecords(host)),
                          host.hostWindow());
    preview.exec();
}

void ExportSiteList(SiteListHost &host)
{
    QWidget *owner = host.hostWindow();
    const QString path = Options::exportPath();
    SiteListExport::Outcome outcome;
    {
        LongTaskProgress progress(owner, u"در حال ايجاد خروجي اکسل ..."_s);
        outcome = SiteListExport::write(
            host, path, [&progress](qint64 done, qint64 total) { progress.step(done, total); });
    }
    if (!outcome.written) {
        Msg::failure(owner, u"خروجي اکسل ايجاد نشد."_s, outcome.failure);
        return;
    }
    // The list stands on its first row again.
    if (QAbstractItemView *list = host.siteList(); list && list->model() && list->model()->rowCount() > 0)
        list->setCurrentIndex(list->model()->index(0, SiteColumnIndex::Onvan));
    Msg::success(owner, u" ذخيره شد "_s + path + u" خروجي اکسل ايجاد و در آدرس"_s);
    if (Options::openExportedFile())
        OpenDocument(path);
}

void ShowPhoneBook(QWidget *) {}

void ShowNewsFeeds(QWidget *) {}

void ShowPasswordChange(QWidget *owner)
{
    Pass window(owner);
    window.exec();
}

void ShowCategories(QWidget *owner)
{
    Category editor(owner);
    editor.exec();
}

void ShowSettings(SiteListHost &host)
{
    Settings dialog(host.hostWindow());
    QObject::connect(&dialog, &Settings::saved, &dialog, [&host] { host.setSettingsChangedFlag(u"1"_s); });
    dialog.exec();
}

// Captions: backup "پشتيبان گيري از اطلاعات" (page 0, page 1 unavailable); restore
// "بازگرداني اطلاعات" (page 1, page 0 unavailable).
void ShowBank(QWidget *, BankPage) {}

void ShowAbout(QWidget *owner)
{
    About window(owner);
    window.exec();
}

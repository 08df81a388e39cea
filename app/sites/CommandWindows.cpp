/*
 * Opens the windows behind the main window's commands, each built on the stack and shown modally
 * with exec, so each call returns only once its window has closed. The spreadsheet export is the
 * exception: it writes the file on a progress run, and tellExported reports the result once that
 * run ends. ShowSettings and ShowBank connect their dialog's signals back to the host, with the
 * dialog as the context object, so those connections end when the dialog is destroyed.
 */
#include "CommandWindows.h"

#include "Category.h"
#include "Main_Page.h"
#include "Site.h"
#include "SiteListExport.h"
#include "SiteListHost.h"
#include "SiteRecords.h"
#include "SiteReportDesigns.h"
#include "SiteReports.h"
#include "about/About.h"
#include "backup/Bank.h"
#include "contacts/Phone.h"
#include "core/Options.h"
#include "core/Settings.h"
#include "news/News.h"
#include "report/ReportPreview.h"
#include "report/ReportRecords.h"
#include "shell/Shell.h"
#include "signin/Pass.h"
#include "ui/BehindProgress.h"
#include "ui/EditorMessages.h"
#include "ui/MessageBoxes.h"
#include "ui/ReadingOrder.h"

#include <QAbstractItemView>

#include <QLabel>
#include <QPointer>

using namespace Qt::StringLiterals;

// Each of these opens its window; those whose window does not exist yet do nothing.

namespace {

// Reports an export after its progress run ends: a failure with its cause, or a success naming the
// path plus any note on cut cells, then the file is opened if the options ask for it.
void tellExported(SiteListHost &host, QWidget *owner, const SiteListExport::Outcome &outcome,
                  const QString &path)
{
    // Stopped by the user: the file at the path stays as it was, and there is nothing to tell.
    if (outcome.cancelled)
        return;
    // Neither cancelled nor written: the failure text from the export goes under the message.
    if (!outcome.written) {
        Msg::failure(owner, u"خروجي اکسل ايجاد نشد."_s, outcome.failure);
        return;
    }
    // The list stands on its first row again.
    if (QAbstractItemView *list = host.siteList(); list && list->model() && list->model()->rowCount() > 0)
        list->setCurrentIndex(list->model()->index(0, SiteColumnIndex::Onvan));
    // Written for a left-to-right line: shown as it reads from the right.
    QString message =
        RightToLeftReading(u" ذخيره شد "_s + LeftToRightRun(path) + u" خروجي اکسل ايجاد و در آدرس"_s);
    // A non-empty note about cells cut short is added on its own line under the success message.
    if (const QString note = SiteListExport::cutCellsNote(outcome.cellsCut); !note.isEmpty())
        message += u"\n"_s + note;
    Msg::success(owner, message);
    // Opening the written file depends on the user's option, not on the outcome.
    if (Options::openExportedFile())
        OpenDocument(path);
}

} // namespace

void ShowSiteEditor(QWidget *owner)
{
    Site editor(owner);
    editor.exec();
}

void ShowSiteReport(QWidget *owner, qint64 id)
{
    // The outcome starts as Failed and SiteReportRecords fills it in; a true answer from
    // TellRecordProblem means a problem was shown and no preview follows.
    RecordOutcome found = RecordOutcome::Failed;
    QString cause;
    ReportRecords records = SiteReportRecords(id, &found, &cause);
    if (TellRecordProblem(owner, found, SiteRecords::missingText(), ReportPreview::notPreparedText(), cause))
        return;
    // The records are moved into the report source, and the preview owns them from here.
    ReportPreview preview(PrintSiteDesign(), ReportSource(std::move(records)), owner);
    preview.exec();
}

void ShowSiteListReport(SiteListHost &host)
{
    ReportPreview preview(PrintSiteListDesign(), SiteListReportSource(host), host.hostWindow());
    preview.exec();
}

void ExportSiteList(SiteListHost &host)
{
    QWidget *owner = host.hostWindow();
    const QString path = Options::exportPath();
    // The work and the finishing callback share one outcome through this pointer; the finishing
    // callback reads what the work stored.
    auto outcome = std::make_shared<SiteListExport::Outcome>();
    RunBehindProgress(
        owner, u"در حال ايجاد خروجي اکسل ..."_s,
        [outcome, rows = host.wholeList(SiteListExport::columns()), path](TaskProgress &progress) {
            *outcome = SiteListExport::write(rows, path, [&progress](qint64 done, qint64 total) {
                // The write goes on only while the callback returns true, so a cancel on the
                // progress dialog stops it at the next report.
                progress.report(done, total);
                return !progress.isCancelled();
            });
        },
        [&host, owner, outcome, path](bool) { tellExported(host, owner, *outcome, path); });
}

void ShowPhoneBook(QWidget *owner)
{
    Phone window(owner);
    window.exec();
}

void ShowNewsFeeds(QWidget *owner)
{
    // The feed reader goes by the main window's online flag.
    const QPointer<Main_Page> main = qobject_cast<Main_Page *>(owner);
    // The QPointer turns null if the main window goes away, and a cast of a non-main owner is null
    // from the start; either way the callback gives an empty string.
    News window(owner, [main] { return main ? main->Label1->text() : QString(); });
    window.exec();
}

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
    // The connection's context is the dialog, so it lasts only as long as the dialog; the host
    // reference stays valid because exec blocks here.
    QObject::connect(&dialog, &Settings::saved, &dialog, [&host] { host.setSettingsChangedFlag(u"1"_s); });
    dialog.exec();
}

void ShowBank(SiteListHost &host, BankPage page)
{
    Bank window(host.hostWindow());
    // Only the two pages are mapped: Backup opens the backup page, anything else the restore page.
    window.openOn(page == BankPage::Backup ? Bank::BackupPage : Bank::RestorePage);
    // A restore's request to end the program goes straight to the host.
    QObject::connect(&window, &Bank::programEndRequested, &window, [&host] { host.endProgram(); });
    window.exec();
}

void ShowAbout(QWidget *owner)
{
    About window(owner);
    window.exec();
}

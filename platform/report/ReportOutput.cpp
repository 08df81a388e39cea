#include "ReportOutput.h"

#include "ReportDocument.h"
#include "ui/MessageBoxes.h"
#include "ui/WorkerTask.h"

#include <QPrinter>

using namespace Qt::StringLiterals;

namespace {

ReportDocument::PageProgress pageProgress(TaskProgress &progress)
{
    return [&progress](int done, int total) {
        progress.report(done, total);
        return !progress.isCancelled();
    };
}

// How the task came out, told to the user when it failed. A Cancel that came after the last
// page changes nothing.
ReportOutput::Result outcome(QWidget *owner, bool complete, bool cancelled, const QString &cause,
                             const QString &what)
{
    if (complete)
        return ReportOutput::Result::Done;
    if (cancelled)
        return ReportOutput::Result::Cancelled;
    Msg::failure(owner, what, cause.isEmpty() ? u"علت نامعلوم"_s : cause);
    return ReportOutput::Result::Failed;
}

ReportOutput::Result writePdf(QWidget *owner, const ReportDocument &document, const QString &path,
                              const QPageLayout &pageLayout, const QString &what)
{
    QString cause;
    bool complete = false;
    const bool finished = RunWorkerTask(owner, u"در حال ذخيره فايل PDF ..."_s, [&](TaskProgress &progress) {
        complete = document.writePdf(path, pageLayout, pageProgress(progress), &cause);
    });
    return outcome(owner, complete, !finished, cause, what);
}

} // namespace

namespace ReportOutput {

Result print(QWidget *owner, const ReportDocument &document, QPrinter &printer)
{
    const QString what = u"گزارش چاپ نشد."_s;
    // Printing to a file makes a PDF file, written as a saved one is: whole or not at all.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return writePdf(owner, document, printer.outputFileName(), printer.pageLayout(), what);
    bool complete = false;
    const bool finished = RunWorkerTask(owner, u"در حال چاپ ..."_s, [&](TaskProgress &progress) {
        complete = document.paint(&printer, pageProgress(progress));
    });
    return outcome(owner, complete, !finished, {}, what);
}

Result savePdf(QWidget *owner, const ReportDocument &document, const QString &path)
{
    return writePdf(owner, document, path, document.defaultPageLayout(), u"فايل PDF ذخيره نشد."_s);
}

} // namespace ReportOutput

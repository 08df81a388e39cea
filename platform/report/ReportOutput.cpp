#include "ReportOutput.h"

#include "ReportDocument.h"
#include "ui/BehindProgress.h"
#include "ui/MessageBoxes.h"

#include <QPointer>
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

// What the worker found: whether every page went out, and why not.
struct Outcome
{
    bool complete = false;
    QString cause;
};

// Runs `write` behind the progress window; how it came out is told to the user when it failed,
// then given to `done`. A Cancel that came after the last page changes nothing.
void run(QWidget *owner, const QString &text, const QString &what,
         std::function<void(TaskProgress &, Outcome &)> write, const ReportOutput::Done &done)
{
    auto outcome = std::make_shared<Outcome>();
    RunBehindProgress(
        owner, text,
        [outcome, write = std::move(write)](TaskProgress &progress) { write(progress, *outcome); },
        [owner = QPointer<QWidget>(owner), outcome, what, done](bool finished) {
            ReportOutput::Result result = ReportOutput::Result::Done;
            if (!outcome->complete && !finished) {
                result = ReportOutput::Result::Cancelled;
            } else if (!outcome->complete) {
                result = ReportOutput::Result::Failed;
                Msg::failure(owner, what, outcome->cause.isEmpty() ? u"علت نامعلوم"_s : outcome->cause);
            }
            if (done)
                done(result);
        });
}

void writePdf(QWidget *owner, std::shared_ptr<const ReportDocument> document, const QString &path,
              const QPageLayout &pageLayout, const QString &what, const ReportOutput::Done &done)
{
    run(
        owner, u"در حال ذخيره فايل PDF ..."_s, what,
        [document = std::move(document), path, pageLayout](TaskProgress &progress, Outcome &outcome) {
            outcome.complete = document->writePdf(path, pageLayout, pageProgress(progress), &outcome.cause);
        },
        done);
}

} // namespace

namespace ReportOutput {

void print(QWidget *owner, std::shared_ptr<const ReportDocument> document, std::shared_ptr<QPrinter> printer,
           Done done)
{
    const QString what = u"گزارش چاپ نشد."_s;
    // Printing to a file makes a PDF file, written as a saved one is: whole or not at all.
    if (printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty()) {
        writePdf(owner, std::move(document), printer->outputFileName(), printer->pageLayout(), what, done);
        return;
    }
    run(
        owner, u"در حال چاپ ..."_s, what,
        [document = std::move(document), printer = std::move(printer)](TaskProgress &progress,
                                                                       Outcome &outcome) {
            outcome.complete = document->paint(printer.get(), pageProgress(progress));
        },
        done);
}

void savePdf(QWidget *owner, std::shared_ptr<const ReportDocument> document, const QString &path, Done done)
{
    const QPageLayout pageLayout = document->defaultPageLayout();
    writePdf(owner, std::move(document), path, pageLayout, u"فايل PDF ذخيره نشد."_s, std::move(done));
}

} // namespace ReportOutput

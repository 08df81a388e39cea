#pragma once

#include <QString>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;
class ReportDocument;

// Printing a report and saving it as PDF, on a worker thread while a progress window with a
// Cancel button stands over the windows (see RunBehindProgress). Both return at once; `done`
// follows on the window's thread with the outcome, unless `owner` has gone by then. A PDF
// file, saved or printed to, is written whole or not at all: a cancelled or failed one leaves
// the file that was there before. A failure is told over `owner`; a cancel is not.
namespace ReportOutput {

enum class Result
{
    Done,
    Cancelled,
    Failed
};
using Done = std::function<void(Result)>;

// Prints on `printer` as set up in the print dialog: its paper, its pages.
void print(QWidget *owner, std::shared_ptr<const ReportDocument> document, std::shared_ptr<QPrinter> printer,
           Done done = {});
// Saves the report on its default pages as the PDF file `path`.
void savePdf(QWidget *owner, std::shared_ptr<const ReportDocument> document, const QString &path,
             Done done = {});

} // namespace ReportOutput

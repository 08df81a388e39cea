#pragma once

#include <QString>

class QPrinter;
class QWidget;
class ReportDocument;

// Printing a report and saving it as PDF, on a worker thread while a progress window with a
// Cancel button stands over the windows (see RunWorkerTask). A PDF file, saved or printed to,
// is written whole or not at all: a cancelled or failed one leaves the file that was there
// before. A failure is told over `owner`; a cancel is not.
namespace ReportOutput {

enum class Result
{
    Done,
    Cancelled,
    Failed
};

// Prints on `printer` as set up in the print dialog: its paper, its pages.
Result print(QWidget *owner, const ReportDocument &document, QPrinter &printer);
// Saves the report on its default pages as the PDF file `path`.
Result savePdf(QWidget *owner, const ReportDocument &document, const QString &path);

} // namespace ReportOutput

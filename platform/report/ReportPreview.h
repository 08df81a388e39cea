#pragma once

#include "ReportDocument.h"

#include <QPrintPreviewDialog>

class QAction;

// The preview of a report: its pages as they will print, with the standard print, page
// set-up and zoom functions, and a button that saves the report as a PDF file. Its object
// name is the report's name and its caption the report's caption.
class ReportPreview : public QPrintPreviewDialog
{
    Q_OBJECT
public:
    ReportPreview(ReportDocument document, QWidget *owner);

    const ReportDocument &document() const { return m_document; }
    // The toolbar button that saves the report as PDF.
    QAction *savePdfAction() const { return m_savePdf; }

public slots:
    // Asks for a file name and writes the report there as PDF.
    void savePdf();

private:
    ReportDocument m_document;
    QAction *m_savePdf = nullptr;
};

#pragma once

#include "ReportDesign.h"
#include "ReportRecords.h"

#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;
class ReportLayout;

// A report design with its records, ready to be laid out on a paper page and drawn there:
// on a printer, in the print preview or into a PDF file. The body is drawn at its true size
// when the page's printable width holds it, and scaled down to that width otherwise.
class ReportDocument
{
public:
    ReportDocument(ReportDesign design, ReportRecords records);

    const ReportDesign &design() const { return m_design; }
    const ReportRecords &records() const { return m_records; }

    // A4 upright with margins that leave room for the design's body.
    QPageLayout defaultPageLayout() const;
    // The report laid out on pages of `pageLayout`.
    ReportLayout layOut(const QPageLayout &pageLayout) const;

    // Lays the report out on `device`'s page and draws every page of it.
    void paint(QPagedPaintDevice *device) const;
    // Writes the report as a PDF file; the file is replaced only when the whole report was
    // written. On failure returns false with the cause in *error.
    bool writePdf(const QString &filePath, QString *error = nullptr) const;

private:
    // Twips of the design that one twip of paper holds (1 unless the body is scaled down).
    qreal shrink(const QPageLayout &pageLayout) const;

    ReportDesign m_design;
    ReportRecords m_records;
};

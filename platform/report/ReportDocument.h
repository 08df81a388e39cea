#pragma once

#include "ReportDesign.h"
#include "ReportRecords.h"

#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <functional>

class QPagedPaintDevice;
class QPainter;
class ReportLayout;

// A report design with its records, ready to be laid out on a paper page and drawn there:
// on a printer, in the preview or into a PDF file. The body is drawn at its true size when
// the page's printable width holds it, and scaled down to that width otherwise.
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

    // Told after each page drawn: the pages done and the pages in all; returns false to stop.
    using PageProgress = std::function<bool(int done, int total)>;

    // Lays the report out on `device`'s page and draws its pages (those of the device's page
    // ranges, when it has any). False when `progress` stopped it or the device failed.
    bool paint(QPagedPaintDevice *device, const PageProgress &progress = {}) const;
    // Writes the report as a PDF file on pages of `pageLayout`; the file is replaced only
    // when the whole report was written. On failure returns false with the cause in *error;
    // when `progress` stopped it, false with no cause, and nothing was written.
    bool writePdf(const QString &filePath, const QPageLayout &pageLayout, const PageProgress &progress,
                  QString *error) const;
    // The same on the default pages.
    bool writePdf(const QString &filePath, QString *error = nullptr) const;

    // Draws page `page` of `layout`, laid out on pages of `pageLayout`, with a painter whose
    // device has `dpi` dots per inch and whose origin is the top-left corner of the page's
    // printable area. `shown`, when given, is the part of that area (in device dots) that
    // needs drawing; `stopped` as for PaintReportPage().
    static void paintPage(QPainter &painter, const ReportLayout &layout, int page,
                          const QPageLayout &pageLayout, qreal dpi, const QRectF &shown = {},
                          const std::function<bool()> &stopped = {});

private:
    ReportDesign m_design;
    ReportRecords m_records;
};

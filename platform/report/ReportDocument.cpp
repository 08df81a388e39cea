/*
 * Turns a report design and its records into paper pages. Page sizes come from a QPageLayout in
 * points or inches and are turned into twips, and a ReportLayout splits the records into pages of
 * the printable height. paintPage() scales and centres one page's body onto a painter. paint()
 * drives a paged device page by page, keeping to its page ranges and to a progress callback that
 * can stop it. writePdf() runs paint() on a QPdfWriter over a QSaveFile, so the target file is
 * committed only after the painting ends without error.
 */
#include "ReportDocument.h"

#include "ReportLayout.h"
#include "ReportPainter.h"
#include "files/FileFailure.h"
#include "files/WritePermission.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <cerrno>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal TwipsPerPoint = 20;
constexpr qreal TwipsPerInch = 1440;
constexpr qreal MillimetresPerInch = 25.4;

// Twips of the design that one twip of paper holds (1 unless the body is scaled down).
qreal shrink(int bodyWidth, const QPageLayout &pageLayout)
{
    // Example: a printable width of 500 points is 10000 twips, so an 11000-twip body gives a
    // factor of 1.1. A zero or negative width gives 1.
    const qreal printableWidth = pageLayout.paintRect(QPageLayout::Point).width() * TwipsPerPoint;
    return printableWidth > 0 && printableWidth < bodyWidth ? bodyWidth / printableWidth : 1.0;
}

} // namespace

ReportDocument::ReportDocument(ReportDesign design, ReportRecords records)
    : m_design(std::move(design)), m_records(std::move(records))
{
}

QPageLayout ReportDocument::defaultPageLayout() const
{
    const QPageSize a4(QPageSize::A4);
    // Example: 11000 twips is about 194 mm, and A4 is 210 mm wide, so each side gets (210 - 194) /
    // 2 - 1, about 7 mm, never less than 5 mm.
    const qreal bodyMillimetres = m_design.bodyWidth / TwipsPerInch * MillimetresPerInch;
    const qreal side = qMax<qreal>(5, (a4.size(QPageSize::Millimeter).width() - bodyMillimetres) / 2 - 1);
    return QPageLayout(a4, QPageLayout::Portrait, QMarginsF(side, 10, side, 10), QPageLayout::Millimeter);
}

ReportLayout ReportDocument::layOut(const QPageLayout &pageLayout) const
{
    // The layout counts in design twips, so the printable height is multiplied by the shrink
    // factor. A scaled-down body thus fits more design twips on each page.
    const qreal printableHeight = pageLayout.paintRect(QPageLayout::Point).height() * TwipsPerPoint;
    return ReportLayout(m_design, m_records, int(printableHeight * shrink(m_design.bodyWidth, pageLayout)));
}

void ReportDocument::paintPage(QPainter &painter, const ReportLayout &layout, int page,
                               const QPageLayout &pageLayout, qreal dpi, const QRectF &shown,
                               const std::function<bool()> &stopped)
{
    const int bodyWidth = layout.design().bodyWidth;
    // Device dots of one design twip, and the body centred across the printable width.
    const qreal dotsPerTwip = dpi / TwipsPerInch / shrink(bodyWidth, pageLayout);
    const qreal printableWidth = pageLayout.paintRect(QPageLayout::Inch).width() * dpi;
    const qreal left = qMax<qreal>(0, (printableWidth - bodyWidth * dotsPerTwip) / 2);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(left, 0);
    painter.scale(dotsPerTwip, dotsPerTwip);
    // `shown` goes through the same translation and scale into design twips, so PaintReportPage
    // gets it in the units it draws in. A null `shown` stays a null rectangle.
    const QRect shownTwips = shown.isNull()
                                 ? QRect()
                                 : QRectF((shown.left() - left) / dotsPerTwip, shown.top() / dotsPerTwip,
                                          shown.width() / dotsPerTwip, shown.height() / dotsPerTwip)
                                       .toAlignedRect();
    PaintReportPage(painter, layout, page, shownTwips, stopped);
    painter.restore();
}

bool ReportDocument::paint(QPagedPaintDevice *device, const PageProgress &progress) const
{
    const QPageLayout pageLayout = device->pageLayout();
    const ReportLayout layout = layOut(pageLayout);
    // Page ranges count from 1 and layout pages from 0, hence the `page + 1` below.
    const QPageRanges ranges = device->pageRanges();
    QPainter painter(device);
    if (!painter.isActive())
        return false;
    bool first = true;
    for (int page = 0; page < layout.pageCount(); ++page) {
        if (!ranges.isEmpty() && !ranges.contains(page + 1))
            continue;
        // A new page is started only between pages actually drawn, so pages skipped by the ranges
        // leave no blank sheets.
        if (!first && !device->newPage())
            return false;
        first = false;
        paintPage(painter, layout, page, pageLayout, device->logicalDpiX());
        if (progress && !progress(page + 1, layout.pageCount())) {
            // A printer that can drop its job does, before the painter would send it.
            if (auto *printer = dynamic_cast<QPrinter *>(device))
                printer->abort();
            return false;
        }
    }
    return painter.end();
}

bool ReportDocument::writePdf(const QString &filePath, const QPageLayout &pageLayout,
                              const PageProgress &progress, QString *error) const
{
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = UserMayWrite(filePath) ? FileFailure::cause(file) : FileFailure::causeOfErrno(EACCES);
        return false;
    }
    bool complete = false;
    {
        // The writer lives in its own scope, so it is gone before the file's error state is read
        // and the file is committed or cancelled.
        QPdfWriter pdf(&file);
        pdf.setTitle(m_design.caption);
        pdf.setCreator(u"Korvel"_s);
        // This resolution is what paint() reads back as the logical dpi, so each design twip
        // becomes 1200/1440 dots at most.
        pdf.setResolution(1200);
        pdf.setPageLayout(pageLayout);
        complete = paint(&pdf, progress);
    }
    if (!complete) {
        // Stopped, or the writer failed: the unfinished file is dropped.
        const QString cause =
            file.error() != QFileDevice::NoError ? FileFailure::causeOfWrite(file) : QString();
        file.cancelWriting();
        if (error)
            *error = cause;
        return false;
    }
    // A write error raised while painting is caught here, before commit() could replace the
    // target.
    if (file.error() != QFileDevice::NoError || !file.commit()) {
        if (error)
            *error = FileFailure::causeOfWrite(file);
        return false;
    }
    return true;
}

bool ReportDocument::writePdf(const QString &filePath, QString *error) const
{
    // Uses no progress callback, so only a device or file failure makes it stop.
    return writePdf(filePath, defaultPageLayout(), {}, error);
}

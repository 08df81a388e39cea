#include "ReportDocument.h"

#include "ReportLayout.h"
#include "ReportPainter.h"
#include "files/FileFailure.h"
#include "files/WritePermission.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <cerrno>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal TwipsPerPoint = 20;
constexpr qreal TwipsPerInch = 1440;
constexpr qreal MillimetresPerInch = 25.4;

} // namespace

ReportDocument::ReportDocument(ReportDesign design, ReportRecords records)
    : m_design(std::move(design)), m_records(std::move(records))
{
}

QPageLayout ReportDocument::defaultPageLayout() const
{
    const QPageSize a4(QPageSize::A4);
    const qreal bodyMillimetres = m_design.bodyWidth / TwipsPerInch * MillimetresPerInch;
    const qreal side = qMax<qreal>(5, (a4.size(QPageSize::Millimeter).width() - bodyMillimetres) / 2 - 1);
    return QPageLayout(a4, QPageLayout::Portrait, QMarginsF(side, 10, side, 10), QPageLayout::Millimeter);
}

qreal ReportDocument::shrink(const QPageLayout &pageLayout) const
{
    const qreal printableWidth = pageLayout.paintRect(QPageLayout::Point).width() * TwipsPerPoint;
    return printableWidth > 0 && printableWidth < m_design.bodyWidth ? m_design.bodyWidth / printableWidth
                                                                     : 1.0;
}

ReportLayout ReportDocument::layOut(const QPageLayout &pageLayout) const
{
    const qreal printableHeight = pageLayout.paintRect(QPageLayout::Point).height() * TwipsPerPoint;
    return ReportLayout(m_design, m_records, int(printableHeight * shrink(pageLayout)));
}

void ReportDocument::paint(QPagedPaintDevice *device) const
{
    const QPageLayout pageLayout = device->pageLayout();
    const ReportLayout layout = layOut(pageLayout);
    QPainter painter(device);
    if (!painter.isActive())
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Device pixels of one design twip, and the body centred across the printable width.
    const qreal pixelsPerTwip = device->logicalDpiX() / TwipsPerInch / shrink(pageLayout);
    const qreal printableWidth = pageLayout.paintRectPixels(device->logicalDpiX()).width();
    const qreal left = qMax<qreal>(0, (printableWidth - m_design.bodyWidth * pixelsPerTwip) / 2);
    for (int page = 0; page < layout.pageCount(); ++page) {
        if (page > 0)
            device->newPage();
        painter.save();
        painter.translate(left, 0);
        painter.scale(pixelsPerTwip, pixelsPerTwip);
        PaintReportPage(painter, layout, page);
        painter.restore();
    }
    painter.end();
}

bool ReportDocument::writePdf(const QString &filePath, QString *error) const
{
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = UserMayWrite(filePath) ? FileFailure::cause(file) : FileFailure::causeOfErrno(EACCES);
        return false;
    }
    {
        QPdfWriter pdf(&file);
        pdf.setTitle(m_design.caption);
        pdf.setCreator(u"Korvel"_s);
        pdf.setResolution(1200);
        pdf.setPageLayout(defaultPageLayout());
        paint(&pdf);
    }
    if (file.error() != QFileDevice::NoError || !file.commit()) {
        if (error)
            *error = FileFailure::causeOfWrite(file);
        return false;
    }
    return true;
}

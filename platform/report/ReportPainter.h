#pragma once

class QPainter;
class ReportLayout;

// Draws one laid-out page. The painter's coordinates must already be twips with the origin
// at the top-left corner of the page's body (see ReportDocument).
void PaintReportPage(QPainter &painter, const ReportLayout &layout, int page);

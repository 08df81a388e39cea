#pragma once

#include "DrawnTexts.h"
#include "report/ReportLayout.h"
#include "report/ReportPainter.h"

#include <QPainter>
#include <memory>

// The texts drawn on page `page` of `layout`, the painter in twips. Header only: the tests that
// use it link the report layer themselves.
inline std::unique_ptr<DrawnTexts> DrawnReportPage(const ReportLayout &layout, int page)
{
    auto drawn = std::make_unique<DrawnTexts>(QSize(layout.design().bodyWidth, layout.pageBodyHeight()));
    QPainter painter(drawn.get());
    PaintReportPage(painter, layout, page);
    return drawn;
}

#pragma once

#include <QRect>
#include <functional>

class QPainter;
class QString;
class ReportLayout;
struct ReportFont;
struct ReportItem;

// The width in twips that `text` of `item` takes when drawn: the text in its font and the
// margins that keep it off a box's border.
int ReportTextWidth(const ReportItem &item, const QString &text, const ReportFont &defaultFont);
// The width in twips of a blank in `item`'s font.
int ReportBlankWidth(const ReportItem &item, const ReportFont &defaultFont);

// Draws one laid-out page. The painter's coordinates must already be twips with the origin
// at the top-left corner of the page's body (see ReportDocument). When `shown` (twips of the
// body) is given, only the items that reach into it are drawn. `stopped`, when given, is
// asked between items, and the drawing ends early once it says so.
void PaintReportPage(QPainter &painter, const ReportLayout &layout, int page, const QRect &shown = {},
                     const std::function<bool()> &stopped = {});

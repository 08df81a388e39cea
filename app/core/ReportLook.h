#pragma once

#include "report/ReportDesign.h"

#include <span>

// The look that Korvel's printed reports share: the Persian text, the grey title band with
// the decorative picture, the column captions of a list and "صفحه n از m" at the bottom.

ReportFont ReportPersianFont(qreal pointSize = 9, bool bold = false);
// An item in the Persian font.
ReportItem ReportText(ReportItem::Kind kind, const QRect &twips, const QString &text);
// A design with its name, its preview's caption and the usual 11000-twip body.
ReportDesign ReportNamed(const QString &name, const QString &caption);
// The band at the top of a report: a grey box, the title at its right and the picture at its left.
ReportSection ReportTitleBand(int boxWidth, int titleWidth, const QString &title);

// One column of a list report: its caption on every page and the record's field below it.
struct ListReportColumn
{
    const char16_t *caption;
    const char16_t *field;
    int left, width, fieldLeft, fieldWidth;
};
// Puts the columns' captions into the page header and their fields into the detail.
void AddListColumns(ReportDesign &design, std::span<const ListReportColumn> columns);
// "صفحه n از m", read from the right, at the bottom of every page.
ReportSection PageNumberFooter();

#pragma once

#include "report/ReportDesign.h"

#include <QSet>
#include <QString>
#include <optional>
#include <span>

// The look that Korvel's printed reports share: the Persian text, the grey title band with
// the decorative picture, the column captions of a list and "صفحه n از m" at the bottom.

ReportFont ReportPersianFont(qreal pointSize = 9, bool bold = false);
// An item in `font`; in the design's font when none is given.
ReportItem ReportText(ReportItem::Kind kind, const QRect &twips, const QString &text,
                      const std::optional<ReportFont> &font = ReportPersianFont());
// A design with its name, its preview's caption, the usual 11000-twip body and the reports'
// default font, Arial 8.25 points.
ReportDesign ReportNamed(const QString &name, const QString &caption);

// The fonts of a report's shared parts; a part without one is drawn in the design's font.
struct ReportLookFonts
{
    std::optional<ReportFont> text;        // the column captions and the values
    std::optional<ReportFont> title;       // the title in the band at the top
    std::optional<ReportFont> pageNumbers; // the two numbers of "صفحه n از m"
};
// The site reports' fonts: "IRANSansWeb(FaNum)" 9 points, the title 12 points bold, the page
// numbers 11.25 points.
ReportLookFonts PersianReportFonts();

// The band at the top of a report: a grey box, the title at its right and the picture at its left.
ReportSection ReportTitleBand(int boxWidth, int titleWidth, const QString &title,
                              const ReportLookFonts &fonts = PersianReportFonts());

// One column of a list report: its caption on every page and the record's field below it.
struct ListReportColumn
{
    const char16_t *caption;
    const char16_t *field;
    int left, width, fieldLeft, fieldWidth;
};
// Puts the columns' captions into the page header and their fields into the detail.
void AddListColumns(ReportDesign &design, std::span<const ListReportColumn> columns,
                    const ReportLookFonts &fonts = PersianReportFonts());
// "صفحه n از m", read from the right, at the bottom of every page.
ReportSection PageNumberFooter(const ReportLookFonts &fonts = PersianReportFonts());

// A value copied from paper is typed as it is stored: the fields of `section` print the digits
// their values hold. The fields named in `latinFields` (addresses, numbers, user names,
// passwords) are always printed in the face with stored digits, `pointSize` large; every other
// field when its value reads left to right ("10 items"), a Persian text keeping its font.
void PrintValuesWithTheirDigits(ReportSection &section, const QSet<QString> &latinFields,
                                qreal pointSize = 9);

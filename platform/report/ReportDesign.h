#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QVector>
#include <Qt>
#include <optional>

// A banded report described as data. Every position and size is in twips (1/1440 inch,
// 20 to a point), measured from the left edge and the top of its section; the body of a
// page is `bodyWidth` twips wide.

struct ReportFont
{
    QString family;
    qreal pointSize = 8.25;
    bool bold = false;
};

struct ReportItem
{
    enum class Kind
    {
        Box,     // a rectangle: its border and its fill
        Line,    // a straight line from the rectangle's top-left to its bottom-right corner
        Label,   // fixed text; "%p" stands for the page number, "%P" for the number of pages
        Field,   // the value of the record's field named by `text`
        Picture, // the picture file (or resource) named by `text`, scaled into the rectangle
    };

    Kind kind = Kind::Label;
    QRect twips;
    QString text;
    std::optional<ReportFont> font; // the design's font when not given
    // When given, a text that reads left to right (its first strong letter Latin: "10 items")
    // is drawn in this font instead: one whose digits are the digits the text holds.
    std::optional<ReportFont> leftToRightFont;
    QColor foreground = Qt::black; // text or line colour
    QColor border;                 // no border when invalid
    QColor fill;                   // transparent when invalid
    Qt::Alignment alignment = Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter;
    // The paragraph direction of the text; automatic: right to left when the text begins
    // with a right-to-left letter. A caption stored as ":عنوان" reads left to right, so its
    // colon stands after the word.
    Qt::LayoutDirection direction = Qt::LayoutDirectionAuto;
    bool wordWrap = false; // long texts wrap inside the rectangle instead of being cut
};

enum class ReportSectionKind
{
    ReportHeader,
    PageHeader,
    Detail,
    PageFooter,
    ReportFooter
};

struct ReportSection
{
    int height = 0;
    QVector<ReportItem> items;
    // The items make one line ("صفحه n از m"), read from the right in their order: each is as
    // wide as its text, a blank stands between them, and the line is centred where the items'
    // rectangles together stand, so that words and numbers of any width never touch.
    bool sideBySide = false;
};

struct ReportDesign
{
    QString name;    // the report's name, also its preview window's object name
    QString caption; // the preview window's caption
    int bodyWidth = 11000;
    ReportFont font{QStringLiteral("Arial"), 8.25, false};

    ReportSection reportHeader; // once, at the top of the first page
    ReportSection pageHeader;   // at the top of every page (below the report header on the first)
    ReportSection detail;       // once for every record
    ReportSection pageFooter;   // at the bottom of every page
    ReportSection reportFooter; // once, after the last record

    const ReportSection &section(ReportSectionKind kind) const;
};

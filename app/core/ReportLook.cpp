/*
 * Builds the pieces that report designs share. Each item is placed in twips and made through
 * ReportText. ReportTitleBand, AddListColumns and PageNumberFooter each return or fill sections
 * with fixed coordinates, and they use the grey colours defined here. PrintValuesWithTheirDigits
 * changes fonts only on field items that are already in a section, so it has to run after those
 * fields have been added.
 */
#include "ReportLook.h"

#include "ui/Fonts.h"

using namespace Qt::StringLiterals;

namespace {

const QColor Grey(128, 128, 128);
const QColor HeaderFill(240, 240, 240);
const QColor CaptionFill(224, 224, 224);
const QColor TitleColour(64, 64, 64);

} // namespace

ReportFont ReportPersianFont(qreal pointSize, bool bold)
{
    return {u"IRANSansWeb(FaNum)"_s, pointSize, bold};
}

ReportItem ReportText(ReportItem::Kind kind, const QRect &twips, const QString &text,
                      const std::optional<ReportFont> &font)
{
    ReportItem made;
    made.kind = kind;
    made.twips = twips;
    made.text = text;
    made.font = font;
    return made;
}

void PrintValuesWithTheirDigits(ReportSection &section, const QSet<QString> &latinFields, qreal pointSize)
{
    // Both kinds of field get the same stored-digits face. Only which font slot it fills differs.
    const ReportFont storedDigits{StoredDigitsFamily(), pointSize, false};
    for (ReportItem &item : section.items) {
        if (item.kind != ReportItem::Kind::Field)
            continue;
        // A field item's text is its field's name, because AddListColumns stores column.field
        // there. So latinFields is matched against field names. The other fields keep their own
        // font and receive the face only as leftToRightFont.
        if (latinFields.contains(item.text))
            item.font = storedDigits;
        else
            item.leftToRightFont = storedDigits;
    }
}

ReportLookFonts PersianReportFonts()
{
    // The values are listed in the member order of ReportLookFonts: text at 9 points, title at 12
    // points bold, page numbers at 11.25 points.
    return {ReportPersianFont(), ReportPersianFont(12, true), ReportPersianFont(11.25)};
}

ReportDesign ReportNamed(const QString &name, const QString &caption)
{
    ReportDesign design;
    design.name = name;
    design.caption = caption;
    design.bodyWidth = 11000;
    design.font = {u"Arial"_s, 8.25, false};
    return design;
}

ReportSection ReportTitleBand(int boxWidth, int titleWidth, const QString &title,
                              const ReportLookFonts &fonts)
{
    ReportSection header;
    header.height = 665;
    // The box has no text; it only draws the grey border and fill behind the title and the
    // picture.
    ReportItem box = ReportText(ReportItem::Kind::Box, {0, 0, boxWidth, 600}, {});
    box.border = Grey;
    box.fill = HeaderFill;
    ReportItem titleLabel =
        ReportText(ReportItem::Kind::Label, {7770, 0, titleWidth, 600}, title, fonts.title);
    titleLabel.foreground = TitleColour;
    header.items << box << titleLabel
                 << ReportText(ReportItem::Kind::Picture, {30, 22, 1365, 555},
                               u":/icons/report-header.svg"_s);
    return header;
}

void AddListColumns(ReportDesign &design, std::span<const ListReportColumn> columns,
                    const ReportLookFonts &fonts)
{
    design.pageHeader.height = 360;
    design.detail.height = 300;
    for (const ListReportColumn &column : columns) {
        // The caption goes in the page header and spans left and width. The value goes in the
        // detail and spans fieldLeft and fieldWidth, which may differ. The heights 360 and 300
        // match the section heights set above.
        ReportItem head = ReportText(ReportItem::Kind::Label, {column.left, 0, column.width, 360},
                                     QString::fromUtf16(column.caption), fonts.text);
        head.alignment = Qt::AlignCenter;
        head.border = Grey;
        head.fill = CaptionFill;
        design.pageHeader.items << head;
        ReportItem value = ReportText(ReportItem::Kind::Field, {column.fieldLeft, 0, column.fieldWidth, 300},
                                      QString::fromUtf16(column.field), fonts.text);
        value.border = Grey;
        design.detail.items << value;
    }
}

ReportSection PageNumberFooter(const ReportLookFonts &fonts)
{
    ReportSection footer;
    footer.height = 550;
    ReportItem number =
        ReportText(ReportItem::Kind::Label, {5475, 100, 300, 360}, u"%p"_s, fonts.pageNumbers);
    number.alignment = Qt::AlignCenter;
    // The page count is copied from the page number so that it shares its font and centring; then
    // it is moved and given its own text.
    ReportItem pages = number;
    pages.twips = {4770, 100, 405, 360};
    pages.text = u"%P"_s;
    ReportItem of = ReportText(ReportItem::Kind::Label, {5070, 100, 300, 360}, u"از"_s, fonts.text);
    of.alignment = Qt::AlignCenter;
    // Read from right to left by their left edges 5775, 5475, 5070 and 4770, the items are "صفحه",
    // %p, "از" and %P.
    footer.items << ReportText(ReportItem::Kind::Label, {5775, 100, 540, 360}, u"صفحه"_s, fonts.text)
                 << number << of << pages;
    // A blank between each word and number, whatever the number of digits.
    footer.sideBySide = true;
    return footer;
}

/*
 * Builds the two report designs for website accounts in twips. Print_Site is one detail band
 * inside a grey frame. It holds two columns of seven caption and field pairs, a grey rule, and a
 * word-wrapped notes field across the width. Print_Site_List adds six list columns and a
 * page-number footer. Both designs pass the fields in LatinFields to PrintValuesWithTheirDigits
 * once all items exist.
 */
#include "SiteReportDesigns.h"

#include "core/ReportLook.h"

using namespace Qt::StringLiterals;

namespace {

// Grey draws the frame and the rule; field values are drawn in pure blue.
const QColor Grey(128, 128, 128);
const QColor FieldColour(0, 0, 255);

// A caption stored with its colon first (":عنوان سايت"): it reads left to right, so the
// colon stands after the word.
ReportItem caption(const QRect &twips, const QString &text)
{
    // Set after ReportText, so it overrides whatever direction the label would otherwise take.
    ReportItem made = ReportText(ReportItem::Kind::Label, twips, text);
    made.direction = Qt::LeftToRight;
    return made;
}

ReportItem field(const QRect &twips, const QString &name)
{
    ReportItem made = ReportText(ReportItem::Kind::Field, twips, name);
    made.foreground = FieldColour;
    return made;
}

// The fields that hold addresses, numbers, user names, passwords and IDs: they read left to right.
const QSet<QString> LatinFields = {u"Address"_s, u"Email"_s,    u"Mobile"_s,    u"User"_s,
                                   u"Pass"_s,    u"Telegram"_s, u"Instagram"_s, u"Facebook"_s,
                                   u"Twitter"_s, u"Linkedin"_s, u"Rss"_s};

// One row of a column: its top in twips, the caption text and the Table_Site field shown beside
// it.
struct Pair
{
    int top;
    const char16_t *caption;
    const char16_t *field;
};

} // namespace

ReportDesign PrintSiteDesign()
{
    ReportDesign design = ReportNamed(u"Print_Site"_s, u"چاپ مشخصات سايت"_s);
    design.reportHeader = ReportTitleBand(11000, 3120, u"کورول - مشخصات سايت"_s);

    ReportSection &detail = design.detail;
    // Taller than the frame (7350), leaving 615 twips below it in each record's band.
    detail.height = 7965;
    ReportItem frame = ReportText(ReportItem::Kind::Box, {0, 0, 10995, 7350}, {});
    frame.border = Grey;
    detail.items << frame;

    // In twips. In the right column, a label starts at 9700 and ends at 9700 + 1215 = 10915,
    // inside the frame's 10995. Its field spans 5600 to 9695, so 5 twips separate value and
    // caption.
    constexpr int LabelWidth = 1215, FieldWidth = 4095, RowHeight = 360;
    constexpr int RightLabel = 9700, RightField = 5600, LeftLabel = 3960, LeftField = 60;
    // Row tops step about 570 twips, so each 360-twip row is followed by a gap of about 210. The
    // last row, at 3500, ends at 3860.
    static const Pair rightColumn[] = {
        {100, u":عنوان سايت", u"Onvan"},        {680, u":دسته بندي", u"Mozoo"},
        {1230, u":مدير سايت", u"Modir"},        {1800, u":نام کاربري شما", u"User"},
        {2375, u":شناسه تلگرام", u"Telegram"},  {2930, u":شناسه فيسبوک", u"Facebook"},
        {3500, u":شناسه لينکدين", u"Linkedin"},
    };
    static const Pair leftColumn[] = {
        {100, u":آدرس سايت", u"Address"},     {680, u":ايميل سايت", u"Email"},
        {1230, u":تلفن تماس", u"Mobile"},     {1800, u":رمز عبور شما", u"Pass"},
        {2375, u":اينستاگرام", u"Instagram"}, {2930, u":شناسه توئيتر", u"Twitter"},
        {3500, u":RSS آدرس", u"Rss"},
    };
    // Right and left pairs share the same tops, so each printed line holds two label and value
    // pairs.
    for (const Pair &pair : rightColumn) {
        detail.items << caption({RightLabel, pair.top, LabelWidth, RowHeight},
                                QString::fromUtf16(pair.caption))
                     << field({RightField, pair.top, FieldWidth, RowHeight}, QString::fromUtf16(pair.field));
    }
    for (const Pair &pair : leftColumn) {
        detail.items << caption({LeftLabel, pair.top, LabelWidth, RowHeight},
                                QString::fromUtf16(pair.caption))
                     << field({LeftField, pair.top, FieldWidth, RowHeight}, QString::fromUtf16(pair.field));
    }
    // The rule at 3990 sits between the last pair row (ending at 3860) and the notes caption at
    // 4075.
    ReportItem rule = ReportText(ReportItem::Kind::Line, {60, 3990, 10875, 0}, {});
    rule.foreground = Grey;
    detail.items << rule << caption({RightLabel, 4075, LabelWidth, RowHeight}, u":توضيحات"_s);
    // The notes run from 4075 down 3210 twips to 7285, which stays inside the frame's height of
    // 7350.
    ReportItem notes = field({60, 4075, 9630, 3210}, u"Tozihat"_s);
    // AlignAbsolute keeps the text on the right edge whatever direction the field has, and
    // AlignTop starts it at the top of the tall box.
    notes.alignment = Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop;
    notes.wordWrap = true;
    detail.items << notes;
    // Called last, so it sees every field item added above.
    PrintValuesWithTheirDigits(detail, LatinFields);
    return design;
}

ReportDesign PrintSiteListDesign()
{
    ReportDesign design = ReportNamed(u"Print_Site_List"_s, u"چاپ ليست سايت ها"_s);
    design.reportHeader = ReportTitleBand(10995, 3115, u"کورول - ليست سايت ها"_s);
    // Six columns, the same six fields that SiteListReportSource passes to this report.
    static const ListReportColumn columns[] = {
        {u"عنوان", u"Onvan", 9180, 1815, 9180, 1815},     {u"آدرس", u"Address", 6525, 2665, 6535, 2650},
        {u"دسته بندي", u"Mozoo", 5070, 1455, 5070, 1465}, {u"ايميل", u"Email", 2915, 2165, 2915, 2165},
        {u"مدير", u"Modir", 1340, 1575, 1340, 1575},      {u"تلفن", u"Mobile", 0, 1335, 0, 1335},
    };
    AddListColumns(design, columns);
    PrintValuesWithTheirDigits(design.detail, LatinFields);
    design.pageFooter = PageNumberFooter();
    return design;
}

#include "SiteReportDesigns.h"

using namespace Qt::StringLiterals;

namespace {

const QColor Grey(128, 128, 128);
const QColor HeaderFill(240, 240, 240);
const QColor CaptionFill(224, 224, 224);
const QColor TitleColour(64, 64, 64);
const QColor FieldColour(0, 0, 255);

ReportFont persianFont(qreal pointSize = 9, bool bold = false)
{
    return {u"IRANSansWeb(FaNum)"_s, pointSize, bold};
}

ReportItem item(ReportItem::Kind kind, const QRect &twips, const QString &text)
{
    ReportItem made;
    made.kind = kind;
    made.twips = twips;
    made.text = text;
    made.font = persianFont();
    return made;
}

// A caption stored with its colon first (":عنوان سايت"): it reads left to right, so the
// colon stands after the word.
ReportItem caption(const QRect &twips, const QString &text)
{
    ReportItem made = item(ReportItem::Kind::Label, twips, text);
    made.direction = Qt::LeftToRight;
    return made;
}

ReportItem field(const QRect &twips, const QString &name)
{
    ReportItem made = item(ReportItem::Kind::Field, twips, name);
    made.foreground = FieldColour;
    return made;
}

// The band at the top of both reports: a grey box, the title at its right and the
// decorative picture at its left.
ReportSection reportHeader(int boxWidth, int titleWidth, const QString &title)
{
    ReportSection header;
    header.height = 665;
    ReportItem box = item(ReportItem::Kind::Box, {0, 0, boxWidth, 600}, {});
    box.border = Grey;
    box.fill = HeaderFill;
    ReportItem titleLabel = item(ReportItem::Kind::Label, {7770, 0, titleWidth, 600}, title);
    titleLabel.font = persianFont(12, true);
    titleLabel.foreground = TitleColour;
    header.items << box << titleLabel
                 << item(ReportItem::Kind::Picture, {30, 22, 1365, 555}, u":/icons/report-header.svg"_s);
    return header;
}

ReportDesign designNamed(const QString &name, const QString &windowCaption)
{
    ReportDesign design;
    design.name = name;
    design.caption = windowCaption;
    design.bodyWidth = 11000;
    design.font = {u"Arial"_s, 8.25, false};
    return design;
}

struct Pair
{
    int top;
    const char16_t *caption;
    const char16_t *field;
};

} // namespace

ReportDesign PrintSiteDesign()
{
    ReportDesign design = designNamed(u"Print_Site"_s, u"چاپ مشخصات سايت"_s);
    design.reportHeader = reportHeader(11000, 3120, u"کورول - مشخصات سايت"_s);

    ReportSection &detail = design.detail;
    detail.height = 7965;
    ReportItem frame = item(ReportItem::Kind::Box, {0, 0, 10995, 7350}, {});
    frame.border = Grey;
    detail.items << frame;

    constexpr int LabelWidth = 1215, FieldWidth = 4095, RowHeight = 360;
    constexpr int RightLabel = 9700, RightField = 5600, LeftLabel = 3960, LeftField = 60;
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
    ReportItem rule = item(ReportItem::Kind::Line, {60, 3990, 10875, 0}, {});
    rule.foreground = Grey;
    detail.items << rule << caption({RightLabel, 4075, LabelWidth, RowHeight}, u":توضيحات"_s);
    ReportItem notes = field({60, 4075, 9630, 3210}, u"Tozihat"_s);
    notes.alignment = Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop;
    notes.wordWrap = true;
    detail.items << notes;
    return design;
}

ReportDesign PrintSiteListDesign()
{
    ReportDesign design = designNamed(u"Print_Site_List"_s, u"چاپ ليست سايت ها"_s);
    design.reportHeader = reportHeader(10995, 3115, u"کورول - ليست سايت ها"_s);

    struct Column
    {
        const char16_t *caption;
        const char16_t *field;
        int left, width, fieldLeft, fieldWidth;
    };
    static const Column columns[] = {
        {u"عنوان", u"Onvan", 9180, 1815, 9180, 1815},     {u"آدرس", u"Address", 6525, 2665, 6535, 2650},
        {u"دسته بندي", u"Mozoo", 5070, 1455, 5070, 1465}, {u"ايميل", u"Email", 2915, 2165, 2915, 2165},
        {u"مدير", u"Modir", 1340, 1575, 1340, 1575},      {u"تلفن", u"Mobile", 0, 1335, 0, 1335},
    };
    design.pageHeader.height = 360;
    design.detail.height = 300;
    for (const Column &column : columns) {
        ReportItem head = item(ReportItem::Kind::Label, {column.left, 0, column.width, 360},
                               QString::fromUtf16(column.caption));
        head.alignment = Qt::AlignCenter;
        head.border = Grey;
        head.fill = CaptionFill;
        design.pageHeader.items << head;
        ReportItem value = item(ReportItem::Kind::Field, {column.fieldLeft, 0, column.fieldWidth, 300},
                                QString::fromUtf16(column.field));
        value.border = Grey;
        design.detail.items << value;
    }

    // "صفحه n از m", read from the right; the numbers come from the layer's page codes.
    design.pageFooter.height = 550;
    ReportItem number = item(ReportItem::Kind::Label, {5475, 100, 300, 360}, u"%p"_s);
    number.font = persianFont(11.25);
    number.alignment = Qt::AlignCenter;
    ReportItem pages = number;
    pages.twips = {4770, 100, 405, 360};
    pages.text = u"%P"_s;
    ReportItem of = item(ReportItem::Kind::Label, {5070, 100, 300, 360}, u"از"_s);
    of.alignment = Qt::AlignCenter;
    design.pageFooter.items << item(ReportItem::Kind::Label, {5775, 100, 540, 360}, u"صفحه"_s) << number << of
                            << pages;
    return design;
}

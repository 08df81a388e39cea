#include "ReportLayout.h"

#include "ReportPainter.h"

using namespace Qt::StringLiterals;

namespace {

// Sets the items of a one-line section side by side, read from the right in their order, each
// as wide as its text and a blank apart, centred on the middle of where they stood.
void setSideBySide(QVector<PlacedItem> &items, const ReportFont &defaultFont)
{
    if (items.isEmpty())
        return;
    int left = items.constFirst().twips.left(), right = items.constFirst().twips.right();
    QList<int> widths;
    int total = 0;
    for (const PlacedItem &placed : std::as_const(items)) {
        left = qMin(left, placed.twips.left());
        right = qMax(right, placed.twips.right());
        widths << ReportTextWidth(*placed.item, placed.text, defaultFont);
        total += widths.constLast();
    }
    QList<int> blanks;
    for (qsizetype i = 0; i + 1 < items.size(); ++i) {
        blanks << ReportBlankWidth(*items.at(i).item, defaultFont);
        total += blanks.constLast();
    }
    int end = (left + right + 1 + total) / 2; // the right end of the line
    for (qsizetype i = 0; i < items.size(); ++i) {
        QRect &place = items[i].twips;
        place.setLeft(end - widths.at(i));
        place.setWidth(widths.at(i));
        end -= widths.at(i) + blanks.value(i);
    }
}

} // namespace

ReportLayout::ReportLayout(ReportDesign design, ReportRecords records, int pageBodyHeight)
    : m_design(std::move(design)), m_records(std::move(records)), m_pageBodyHeight(qMax(1, pageBodyHeight))
{
    layOut();
}

void ReportLayout::layOut()
{
    startPage(true);
    const int detailHeight = m_design.detail.height;
    for (int record = 0; record < m_records.count(); ++record) {
        // A detail that does not fit goes to the next page, unless the page holds nothing of
        // the records yet (a section taller than a page is cut rather than repeated forever).
        const bool pageHasDetail = !m_pages.constLast().isEmpty() &&
                                   m_pages.constLast().constLast().kind == ReportSectionKind::Detail;
        if (detailHeight > roomLeft() && pageHasDetail)
            startPage(false);
        place(ReportSectionKind::Detail, record);
    }
    if (m_design.reportFooter.height > 0) {
        if (m_design.reportFooter.height > roomLeft())
            startPage(false);
        place(ReportSectionKind::ReportFooter);
    }
    // Every page carries the page footer at the bottom of its body.
    const int footerTop = m_pageBodyHeight - m_design.pageFooter.height;
    for (QVector<PlacedSection> &page : m_pages)
        page.append(PlacedSection{ReportSectionKind::PageFooter, -1, footerTop});
}

void ReportLayout::startPage(bool first)
{
    m_pages.append(QVector<PlacedSection>());
    m_y = 0;
    if (first)
        place(ReportSectionKind::ReportHeader);
    place(ReportSectionKind::PageHeader);
}

void ReportLayout::place(ReportSectionKind kind, int record)
{
    const ReportSection &section = m_design.section(kind);
    if (section.height <= 0 && section.items.isEmpty())
        return;
    m_pages.last().append(PlacedSection{kind, record, m_y});
    m_y += section.height;
}

int ReportLayout::roomLeft() const
{
    return m_pageBodyHeight - m_design.pageFooter.height - m_y;
}

const QVector<PlacedSection> &ReportLayout::sectionsOn(int page) const
{
    static const QVector<PlacedSection> none;
    return page >= 0 && page < m_pages.size() ? m_pages.at(page) : none;
}

QVector<PlacedItem> ReportLayout::itemsOn(int page) const
{
    QVector<PlacedItem> placed;
    for (const PlacedSection &section : sectionsOn(page)) {
        const ReportSection &design = m_design.section(section.kind);
        QVector<PlacedItem> items;
        for (const ReportItem &item : design.items) {
            items.append(PlacedItem{section.kind, section.record, &item,
                                    item.twips.translated(0, section.top),
                                    textOf(item, page, section.record)});
        }
        if (design.sideBySide)
            setSideBySide(items, m_design.font);
        placed += items;
    }
    return placed;
}

QString ReportLayout::textOf(const ReportItem &item, int page, int record) const
{
    switch (item.kind) {
    case ReportItem::Kind::Label: {
        QString text = item.text;
        text.replace(u"%p"_s, QString::number(page + 1));
        text.replace(u"%P"_s, QString::number(pageCount()));
        return text;
    }
    case ReportItem::Kind::Field:
        return m_records.value(record, item.text);
    case ReportItem::Kind::Box:
    case ReportItem::Kind::Line:
    case ReportItem::Kind::Picture:
        break;
    }
    return {};
}

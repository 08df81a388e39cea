#pragma once

#include "ReportDesign.h"
#include "ReportRecords.h"

#include <QRect>
#include <QString>
#include <QVector>

// A section placed on a page: which one, for which record (detail only, else -1), and the
// twips from the top of the page's body to the section's top.
struct PlacedSection
{
    ReportSectionKind kind = ReportSectionKind::Detail;
    int record = -1;
    int top = 0;
};

// An item as it stands on its page: its rectangle in twips from the top-left corner of the
// page's body, and its text with fields filled in and page numbers resolved.
struct PlacedItem
{
    ReportSectionKind section = ReportSectionKind::Detail;
    int record = -1;
    const ReportItem *item = nullptr;
    QRect twips;
    QString text;
};

// A report laid out into pages of a given body height: the report header at the top of the
// first page, the page header at the top of every page, one detail section per record for
// as long as it fits above the page footer, the page footer at the bottom of every page and
// the report footer after the last record. Nothing is drawn here; only the items of a section
// set side by side are measured.
class ReportLayout
{
public:
    ReportLayout(ReportDesign design, ReportRecords records, int pageBodyHeight);

    const ReportDesign &design() const { return m_design; }
    const ReportRecords &records() const { return m_records; }
    int pageBodyHeight() const { return m_pageBodyHeight; }

    int pageCount() const { return int(m_pages.size()); }
    // The sections on page `page` (from 0), top to bottom.
    const QVector<PlacedSection> &sectionsOn(int page) const;
    // The items on page `page` (from 0), section by section, in design order.
    QVector<PlacedItem> itemsOn(int page) const;
    // The text an item shows on page `page` (from 0) for `record`.
    QString textOf(const ReportItem &item, int page, int record) const;

private:
    void layOut();
    void startPage(bool first);
    void place(ReportSectionKind kind, int record = -1);
    int roomLeft() const;

    ReportDesign m_design;
    ReportRecords m_records;
    int m_pageBodyHeight = 0;
    QVector<QVector<PlacedSection>> m_pages;
    int m_y = 0; // where the next section goes on the last page
};

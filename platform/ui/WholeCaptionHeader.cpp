#include "WholeCaptionHeader.h"

#include <QFontMetrics>
#include <QStyleOptionHeader>

WholeCaptionHeader::WholeCaptionHeader(Qt::Orientation orientation, QWidget *parent)
    : QHeaderView(orientation, parent)
{
    // As the view's own header is made.
    setSectionsClickable(true);
    setHighlightSections(true);
}

void WholeCaptionHeader::initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    if (orientation() != Qt::Horizontal || option->sortIndicator == QStyleOptionHeader::None)
        return;
    // The room the style leaves the caption beside the arrow, in the section as drawn.
    QStyleOptionHeader placed = *option;
    placed.rect = QRect(0, 0, sectionSize(logicalIndex), height());
    placed.state |= QStyle::State_Horizontal;
    const int room = style()->subElementRect(QStyle::SE_HeaderLabel, &placed, this).width();
    // The sections over the chosen row's cells show their captions in bold.
    QFont captionFont = font();
    captionFont.setBold(option->state & QStyle::State_On);
    if (room < QFontMetrics(captionFont).horizontalAdvance(option->text))
        option->sortIndicator = QStyleOptionHeader::None;
}

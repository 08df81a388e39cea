#pragma once

#include <QHeaderView>

// A list's column header (horizontal) that keeps every caption whole: in a column too narrow
// for its caption and the sort arrow both, the arrow is left out.
class WholeCaptionHeader : public QHeaderView
{
    Q_OBJECT
public:
    explicit WholeCaptionHeader(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
    void initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const override;
};

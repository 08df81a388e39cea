#include "DirectionalItemDelegate.h"

void DirectionalItemDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant direction = index.data(TextDirectionRole);
    if (!direction.isValid())
        return;
    option->direction = Qt::LayoutDirection(direction.toInt());
    // A value too long for its cell keeps its beginning in view ("https://…"), cut at its end.
    option->textElideMode = Qt::ElideRight;
}

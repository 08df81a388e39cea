/*
 * Sets each cell's drawn direction from the model's TextDirectionRole or the constructor's
 * fallback, then adjusts its font and eliding.
 */
#include "DirectionalItemDelegate.h"

#include "Fonts.h"
#include "ReadingOrder.h"

DirectionalItemDelegate::DirectionalItemDelegate(QObject *parent, Qt::LayoutDirection unmarkedCells)
    : QStyledItemDelegate(parent), m_unmarkedCells(unmarkedCells)
{
}

void DirectionalItemDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    QVariant direction = index.data(TextDirectionRole);
    // The fallback applies only where the model gives no direction; with neither, the option stays
    // as the base class set it.
    if (!direction.isValid() && m_unmarkedCells)
        direction = int(*m_unmarkedCells);
    if (!direction.isValid())
        return;
    Qt::LayoutDirection shown = Qt::LayoutDirection(direction.toInt());
    // Auto takes the direction of the text's first strong letter; text without one keeps the
    // view's direction.
    if (shown == Qt::LayoutDirectionAuto)
        shown = FirstStrongDirection(option->text).value_or(option->direction);
    option->direction = shown;
    if (shown == Qt::LeftToRight)
        option->font = WithStoredDigits(option->font);
    // A value too long for its cell keeps its beginning in view ("https://…"), cut at its end.
    option->textElideMode = Qt::ElideRight;
}

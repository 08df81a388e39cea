#pragma once

#include "ui/DirectionalItemDelegate.h"

#include <QStyleOptionViewItem>

// Reads the drawing options that a list's delegate gives a cell. Header only: the tests that
// use it link the program's platform layer themselves.
class CellOptions : public DirectionalItemDelegate
{
public:
    QStyleOptionViewItem of(const QModelIndex &index) const
    {
        QStyleOptionViewItem option;
        initStyleOption(&option, index);
        return option;
    }
};

#pragma once

#include "db/ModelRoles.h"

#include <QStyledItemDelegate>
#include <optional>

// Draws each cell of a right-to-left list in its value's own direction: addresses, e-mail,
// user names, numbers read left to right (cut at their end when too long), Persian text right
// to left. The model tells a cell's direction through TextDirectionRole; without it the cell
// follows the view. Qt::LayoutDirectionAuto marks a column of mixed texts (titles, names,
// notes): each of its cells reads in the direction of its own first strong letter.
//
// A cell that reads left to right shows the digits it holds (see WithStoredDigits).
class DirectionalItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int TextDirectionRole = ModelRoles::TextDirection;

    using QStyledItemDelegate::QStyledItemDelegate;
    // For a list whose model tells no directions (a drop-down list of categories): its cells
    // read as `unmarkedCells` says, Qt::LayoutDirectionAuto for mixed texts.
    DirectionalItemDelegate(QObject *parent, Qt::LayoutDirection unmarkedCells);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    std::optional<Qt::LayoutDirection> m_unmarkedCells;
};

#pragma once

#include <Qt>

// The roles of the program's item models beyond Qt's own. They live beside the models, so that
// a model tells them without knowing the views and delegates that read them.
namespace ModelRoles {

// The direction a cell's text reads in, as an int of Qt::LayoutDirection; a cell without it
// follows its view (see ui/DirectionalItemDelegate.h).
inline constexpr int TextDirection = Qt::UserRole + 40;

} // namespace ModelRoles

#pragma once

#include <QRect>

namespace Tulbutton {

// A rectangle given by its edges: it includes its left and top edges and excludes its right and
// bottom edges.
struct EdgeRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    EdgeRect moved(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    EdgeRect inset(int d) const { return {left + d, top + d, right - d, bottom - d}; }
    QRect toQRect() const { return QRect(left, top, right - left, bottom - top); }
    bool operator==(const EdgeRect &) const = default;
};

} // namespace Tulbutton

#include "OvalShape.h"

#include <cmath>

namespace Tulbutton {
namespace {

// The half width of the ellipse with radii (rx, ry) at vertical distance dy from its centre; negative
// when the row misses the ellipse.
double HalfSpan(double rx, double ry, double dy)
{
    if (rx <= 0 || ry <= 0 || std::abs(dy) >= ry)
        return -1.0;
    return rx * std::sqrt(1.0 - (dy / ry) * (dy / ry));
}

// The pixels whose centres lie within `half` of `centre`: [first, last + 1).
std::pair<int, int> Columns(double centre, double half, int width)
{
    if (half < 0)
        return {0, 0};
    const int first = std::max(0, int(std::ceil(centre - half - 0.5)));
    const int end = std::min(width, int(std::floor(centre + half - 0.5)) + 1);
    return first < end ? std::pair{first, end} : std::pair{0, 0};
}

} // namespace

QList<OvalRow> OvalRows(int width, int height, int rimWidth)
{
    QList<OvalRow> rows;
    if (width <= 0 || height <= 0)
        return rows;
    rows.reserve(height);
    const double cx = width / 2.0;
    const double cy = height / 2.0;
    for (int row = 0; row < height; ++row) {
        const double dy = row + 0.5 - cy;
        const auto [left, right] = Columns(cx, HalfSpan(cx, cy, dy), width);
        auto [innerLeft, innerRight] = Columns(cx, HalfSpan(cx - rimWidth, cy - rimWidth, dy), width);
        if (innerLeft == innerRight)
            innerLeft = innerRight = left;
        rows.append({left, right, innerLeft, innerRight});
    }
    return rows;
}

QRegion OvalRegion(int width, int height)
{
    QRegion region;
    const QList<OvalRow> rows = OvalRows(width, height);
    for (int y = 0; y < rows.size(); ++y)
        if (rows[y].right > rows[y].left)
            region += QRect(rows[y].left, y, rows[y].right - rows[y].left, 1);
    return region;
}

} // namespace Tulbutton

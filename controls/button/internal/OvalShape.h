#pragma once

#include <QtGlobal>

#include <QList>
#include <QRegion>

namespace Tulbutton {

// The ellipse of the `Oval Flat` style, rasterised once for both its painting and the window shape,
// so that the shape holds exactly the pixels that are painted: a pixel belongs to the ellipse
// inscribed in (0, 0)-(width, height) when its centre lies inside it, and to its rim when its centre
// lies outside the ellipse inset by the rim width.
struct OvalRow
{
    int left = 0;       // first pixel of the ellipse on this row
    int right = 0;      // one past its last pixel; left == right: the row is empty
    int innerLeft = 0;  // the pixels [innerLeft, innerRight) lie inside the rim
    int innerRight = 0; // innerLeft == innerRight: the whole row is rim
};

QList<OvalRow> OvalRows(int width, int height, int rimWidth = 2);

// The window shape of the ellipse: the union of its rows.
QRegion OvalRegion(int width, int height);

} // namespace Tulbutton

#pragma once

#include "OstrelTypes.h"

#include <QPalette>

namespace Tulbutton {

// The colours every look of the button draws with, all plain RGB values.
struct SchemeColors
{
    RgbValue face = 0;
    RgbValue light = 0;
    RgbValue hilite = 0;
    RgbValue shadow = 0;
    RgbValue dkShadow = 0;
    RgbValue text = 0;
    RgbValue textOver = 0;
    RgbValue sel = 0;
    RgbValue selLight = 0;
    RgbValue maskRgb = 0;
    RgbValue xpBase = 0;

    bool operator==(const SchemeColors &) const = default;
};

// What the scheme is computed from: the button's properties, the system colours (a palette) and,
// for `Use Container`, the container's background and text colours.
struct SchemeInputs
{
    qint32 colorScheme = UseWindows;
    qint32 buttonType = Windows32Bit;
    OleColor backColor = 0;
    OleColor foreColor = 0;
    OleColor foreOver = 0;
    OleColor maskColor = 0xC0C0C0;
    bool softBevel = false;
    QPalette palette;
    RgbValue containerBack = 0;
    RgbValue containerText = 0;
};

SchemeColors ComputeScheme(const SchemeInputs &inputs);

} // namespace Tulbutton

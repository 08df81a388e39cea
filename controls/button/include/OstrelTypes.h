#pragma once

#include "TulbuttonExport.h"

#include <QObject>
#include <QString>

// Enumerations of the Ostrel button and the value types it works in. Every property that takes one
// of these enumerations accepts any 32-bit value; values outside the enumeration are stored unchanged.
namespace Tulbutton {
Q_NAMESPACE_EXPORT(TULBUTTON_EXPORT)

// An OLE colour: a plain RGB value (red in the low byte) or &H80000000 + a system colour index.
using OleColor = quint32;
// A plain RGB value, red in the low byte, then green, then blue.
using RgbValue = quint32;

enum ButtonTypes : qint32
{
    Windows16Bit = 1,
    Windows32Bit = 2,
    WindowsXP = 3,
    Mac = 4,
    JavaMetal = 5,
    Netscape6 = 6,
    SimpleFlat = 7,
    FlatHighlight = 8,
    OfficeXP = 9,
    Transparent = 11,
    Hover3D = 12,
    OvalFlat = 13,
    KDE2 = 14
};
Q_ENUM_NS(ButtonTypes)

enum ColorTypes : qint32
{
    UseWindows = 1,
    Custom = 2,
    ForceStandard = 3,
    UseContainer = 4
};
Q_ENUM_NS(ColorTypes)

enum PicPositions : qint32
{
    cbLeft = 0,
    cbRight = 1,
    cbTop = 2,
    cbBottom = 3,
    cbBackground = 4
};
Q_ENUM_NS(PicPositions)

enum fx : qint32
{
    cbNone = 0,
    cbEmbossed = 1,
    cbEngraved = 2,
    cbShadowed = 3
};
Q_ENUM_NS(fx)

// The names a design tool shows for the members (some contain blanks); empty for unknown values.
TULBUTTON_EXPORT QString ButtonTypeName(qint32 value);
TULBUTTON_EXPORT QString ColorTypeName(qint32 value);

} // namespace Tulbutton

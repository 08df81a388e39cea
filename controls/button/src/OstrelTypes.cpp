/*
 * Turns the integer codes for a button's drawing style and colour mode into readable labels. Each
 * function is a plain switch over the code. Any code without a case yields an empty QString rather
 * than an error.
 */
#include "OstrelTypes.h"

namespace Tulbutton {

QString ButtonTypeName(qint32 value)
{
    // The switch takes a qint32 and not the enum type, so any stored integer can be passed,
    // including ones that match no case.
    switch (value) {
    case Windows16Bit:
        return QStringLiteral("Windows 16-bit");
    case Windows32Bit:
        return QStringLiteral("Windows 32-bit");
    case WindowsXP:
        return QStringLiteral("Windows XP");
    case Mac:
        return QStringLiteral("Mac");
    case JavaMetal:
        return QStringLiteral("Java metal");
    case Netscape6:
        return QStringLiteral("Netscape 6");
    case SimpleFlat:
        return QStringLiteral("Simple Flat");
    case FlatHighlight:
        return QStringLiteral("Flat Highlight");
    case OfficeXP:
        return QStringLiteral("Office XP");
    case Transparent:
        return QStringLiteral("Transparent");
    case Hover3D:
        return QStringLiteral("3D Hover");
    case OvalFlat:
        return QStringLiteral("Oval Flat");
    case KDE2:
        return QStringLiteral("KDE 2");
    default:
        // An unknown code returns an empty label, so callers can test isEmpty() to detect it.
        return {};
    }
}

QString ColorTypeName(qint32 value)
{
    switch (value) {
    case UseWindows:
        return QStringLiteral("Use Windows");
    case Custom:
        return QStringLiteral("Custom");
    case ForceStandard:
        return QStringLiteral("Force Standard");
    case UseContainer:
        return QStringLiteral("Use Container");
    default:
        // As in ButtonTypeName, a colour mode without a case gives an empty string.
        return {};
    }
}

} // namespace Tulbutton

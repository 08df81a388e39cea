/*
 * Computes the colours a button paints with from its colour scheme: custom colours with edges
 * shaded from the face, a fixed standard set, the container's colours, or by default the system
 * colours. The mask colour and xpBase are then derived the same way for every scheme.
 */
#include "ColorScheme.h"

#include "ColorArithmetic.h"

namespace Tulbutton {
namespace {

// Each value matches the row of the system colour table in ColorArithmetic.
enum SystemColorIndex : quint32
{
    Highlight = 13,
    ButtonFace = 15,
    ButtonShadow = 16,
    ButtonText = 18,
    ButtonHighlight = 20,
    DarkShadow3D = 21,
    Light3D = 22
};

RgbValue System(const SchemeInputs &in, SystemColorIndex index)
{
    return SystemColor(index, in.palette).value_or(0);
}

// For a face channel of 192 this gives shadow 128, light 223, hilite 239 and dark shadow 0; a soft
// bevel halves each amount, giving 160, 207, 215 and 96.
void ShadeEdgesFromFace(SchemeColors &s, bool softBevel)
{
    s.shadow = ShadeColor(s.face, -64, false, softBevel);
    s.light = ShadeColor(s.face, 31, false, softBevel);
    s.hilite = ShadeColor(s.face, 47, false, softBevel);
    s.dkShadow = ShadeColor(s.face, -192, false, softBevel);
}

} // namespace

SchemeColors ComputeScheme(const SchemeInputs &in)
{
    SchemeColors s;
    switch (in.colorScheme) {
    case Custom:
        s.face = TranslateColor(in.backColor, in.palette);
        s.text = TranslateColor(in.foreColor, in.palette);
        s.textOver = TranslateColor(in.foreOver, in.palette);
        ShadeEdgesFromFace(s, in.softBevel);
        s.sel = ShadeColor(s.face, -128, false, in.softBevel);
        s.selLight = s.face;
        break;
    case ForceStandard:
        s.face = 0xC0C0C0;
        s.text = s.textOver = 0;
        s.shadow = 0x808080;
        s.light = 0xDFDFDF;
        s.hilite = 0xFFFFFF;
        s.dkShadow = 0;
        s.sel = 0x800000;
        s.selLight = 0xD1ADAD;
        break;
    case UseContainer:
        s.face = in.containerBack;
        s.text = s.textOver = in.containerText;
        ShadeEdgesFromFace(s, in.softBevel);
        s.sel = System(in, Highlight);
        s.selLight = TintColor(s.sel, 176);
        break;
    default:
        s.face = System(in, ButtonFace);
        s.text = s.textOver = System(in, ButtonText);
        s.shadow = System(in, ButtonShadow);
        s.light = System(in, Light3D);
        s.hilite = System(in, ButtonHighlight);
        s.dkShadow = System(in, DarkShadow3D);
        s.sel = System(in, Highlight);
        s.selLight = TintColor(s.sel, 176);
        break;
    }
    s.maskRgb = TranslateColor(in.maskColor, in.palette);
    // Blue is shaded proportionally only for the WindowsXP type.
    s.xpBase = ShadeColor(s.face, 48, in.buttonType == WindowsXP, in.softBevel);
    return s;
}

} // namespace Tulbutton

/*
 * Paints one frame of a button into a 32-bit image in one of several styles. paint() fills the
 * face and turns the enabled flag and pressed state into a look. drawLook hands that look to the
 * style method chosen by the button type; each style draws its edges, bevels and frames and calls
 * drawCaption, which picks colours and the normal or pressed caption rectangle for a caption mode.
 * drawPictureState then blits the picture over the result. The context, its scheme colours and the
 * caption font and geometry pointers are shared state: some styles change them mid-paint and put
 * them back, and the caption mode drawCaption records is read again when the picture lies behind
 * the caption.
 */
#include "ButtonPainter.h"

#include "ColorArithmetic.h"
#include "PictureBlitter.h"

#include <cmath>

namespace Tulbutton {
namespace {

// Looks passed to the style methods; these values differ from the 0, 1, 2 picture states that
// paint() passes to drawPictureState.
enum Look
{
    Up = 0,
    Pressed = 2,
    Disabled = 3
};

// Modes accepted by drawCaption and stored in the context's captionMode; any other value draws in
// the surface's current text colour.
enum CaptionModes : qint32
{
    Normal = 0,
    Hover = 1,
    PressedMode = 2,
    Etched = 3,
    Greyed = 4,
    GreyedXP = 5,
    Raised = 6,
    Sunken = 7
};

} // namespace

// The surface wraps the same image and supplies the width and height; the caption font and
// geometry pointers start at the context's regular ones.
ButtonPainter::ButtonPainter(QImage &surface, PaintContext &context)
    : m_image(surface), m_c(context), m_s(context.scheme), m_surface(surface, context.captions),
      m_captionFont(&context.font), m_captionGeometry(&context.geometry), m_w(m_surface.width()),
      m_h(m_surface.height())
{
}

// Shifts all three channels by the same amount, halved with a soft bevel; P below shifts blue in
// proportion to its value instead.
RgbValue ButtonPainter::S(RgbValue colour, int amount) const
{
    return ShadeColor(colour, amount, false, m_c.softBevel);
}

RgbValue ButtonPainter::P(RgbValue colour, int amount) const
{
    return ShadeColor(colour, amount, true, m_c.softBevel);
}

// state 0 is up and any other value is pressed; a disabled button ignores state. The picture is
// drawn after the look, so it lies over edges and caption, and the surface's text colour at the
// end is written back into the context.
void ButtonPainter::paint(int state)
{
    // Read by drawCaptionEffect to choose the OfficeXP hover background.
    m_lastStateUp = state == 0;
    m_surface.setTextColor(m_c.textColor);
    // Clearing the surface first would be invisible: the face fill covers the whole client area.
    fill(0, 0, m_w, m_h, m_s.face);
    if (!m_c.enabled) {
        drawLook(Disabled);
        drawPictureState(2);
    } else if (state == 0) {
        drawLook(Up);
        drawPictureState(0);
    } else {
        drawLook(Pressed);
        drawPictureState(1);
    }
    m_c.textColor = m_surface.textColor();
}

void ButtonPainter::drawLook(int look)
{
    switch (m_c.buttonType) {
    case Windows16Bit:
        return windows16(look);
    case Windows32Bit:
        return windows32(look);
    case WindowsXP:
        return windowsXP(look);
    case Mac:
        return mac(look);
    case JavaMetal:
        return javaMetal(look);
    case Netscape6:
        return netscape(look);
    case SimpleFlat:
    case FlatHighlight:
    case Hover3D:
        return flat(look);
    case OfficeXP:
        return officeXP(look);
    case Transparent:
        return transparent(look);
    case OvalFlat:
        return ovalFlat(look);
    case KDE2:
        return kde(look);
    default:
        return; // no look: only the picture follows
    }
}

// Marks the pixel one step diagonally in from each corner, which rounds the corners of a frame
// drawn on the outer ring.
void ButtonPainter::corners(RgbValue c)
{
    pixel(1, 1, c);
    pixel(1, m_h - 2, c);
    pixel(m_w - 2, 1, c);
    pixel(m_w - 2, m_h - 2, c);
}

// Draws only when both showFocusRect and hasFocus are set. The rectangle is drawn by inverting
// pixels, so the colour set here does not show in it; it stays the surface's text colour until the
// next text call and can reach the context through paint().
void ButtonPainter::focus()
{
    if (!(m_c.showFocusRect && m_c.hasFocus))
        return;
    m_surface.setTextColor(m_s.text);
    m_surface.drawFocusRect(m_c.innerRect);
}

// Draws h rows, each darker than the one before by step, so the last is shaded by about -25
// whatever the height; for h = 20 the step is 1.25 and row 8 gets -10. Unpressed rows run 1 to h
// and pressed rows h-1 down to 0, so pressed puts the dark end on top; row h lies off the surface
// and is clipped.
void ButtonPainter::gradientXP(RgbValue base, bool pressed)
{
    const float step = 25.0f / float(m_h);
    for (int i = 1; i <= m_h; ++i) {
        const int amount = int(std::nearbyint(-(step * float(i))));
        const int y = pressed ? m_h - i : i;
        line(0, y, m_w, y, P(base, amount));
    }
}

// Same progression from the highlight colour, reaching about -58, always top-down, and using S so
// that all channels move alike.
void ButtonPainter::gradientKDE()
{
    const float step = 58.0f / float(m_h);
    for (int i = 1; i <= m_h; ++i) {
        const int amount = int(std::nearbyint(-(step * float(i))));
        line(0, i, m_w, i, S(m_s.hilite, amount));
    }
}

// Draws at most captionLength characters of the caption, using the current geometry's limit and
// the current caption font.
void ButtonPainter::text(const EdgeRect &rect, RgbValue colour)
{
    m_surface.setTextColor(colour);
    m_surface.drawText(rect,
                       m_c.caption.first(std::min(m_captionGeometry->captionLength, m_c.caption.size())),
                       *m_captionFont, colour);
}

// ---- the styles --------------------------------------------------------------------------------

void ButtonPainter::windows16(int look)
{
    // Hover only changes the caption colour. The bevel swaps light and dark edges when pressed,
    // and its inset of -1 leaves the outer ring for the dark frame drawn afterwards; no focus is
    // drawn when disabled.
    const qint32 m = m_c.hovering ? Hover : Normal;
    if (look == Pressed) {
        drawCaption(PressedMode);
        bevel(m_s.shadow, m_s.hilite, m_s.shadow, m_s.hilite, -1, false);
    } else {
        drawCaption(look == Disabled ? Etched : m);
        bevel(m_s.hilite, m_s.shadow, m_s.hilite, m_s.shadow, -1, false);
    }
    frame(0, 0, m_w, m_h, m_s.dkShadow);
    if (look != Disabled)
        focus();
}

void ButtonPainter::windows32(int look)
{
    // A default button is drawn one pixel smaller inside a dark outer frame, and its pressed look
    // is two flat frames instead of a bevel.
    const bool isDefault = m_c.showFocusRect && m_c.displayAsDefault;
    const qint32 m = m_c.hovering ? Hover : Normal;
    if (look == Disabled) {
        drawCaption(Etched);
        bevel(m_s.hilite, m_s.dkShadow, m_s.light, m_s.shadow, 0, false);
    } else if (look == Up) {
        drawCaption(m);
        if (isDefault) {
            bevel(m_s.hilite, m_s.dkShadow, m_s.light, m_s.shadow, -1, false);
            focus();
            frame(0, 0, m_w, m_h, m_s.dkShadow);
        } else {
            bevel(m_s.hilite, m_s.dkShadow, m_s.light, m_s.shadow, 0, false);
        }
    } else {
        drawCaption(PressedMode);
        if (isDefault) {
            frame(0, 0, m_w, m_h, m_s.dkShadow);
            frame(1, 1, m_w - 2, m_h - 2, m_s.shadow);
            focus();
        } else {
            bevel(m_s.dkShadow, m_s.hilite, m_s.shadow, m_s.light, 0, false);
        }
    }
}

// c holds, in order, the colours of the inner frame, the bottom line, the two top lines, and the
// left and right inner columns.
void ButtonPainter::windowsXPEdges(const std::array<RgbValue, 6> &c)
{
    const int w = m_w;
    const int h = m_h;
    frame(1, 2, w - 2, h - 4, c[0]);
    line(2, h - 2, w - 2, h - 2, c[1]);
    line(2, 1, w - 2, 1, c[2]);
    line(1, 2, w - 1, 2, c[3]);
    line(2, 3, 2, h - 3, c[4]);
    line(w - 3, 3, w - 3, h - 3, c[5]);
}

void ButtonPainter::windowsXP(int look)
{
    const int w = m_w;
    const int h = m_h;
    const RgbValue xp = m_s.xpBase;
    // Disabled: a flat fill replaces the gradient and no edge lines are drawn.
    if (look == Disabled) {
        fill(0, 0, w, h, P(xp, -24));
        drawCaption(GreyedXP);
        frame(0, 0, w, h, P(xp, -84));
        corners(P(xp, -72));
        return;
    }
    // Pressed: the gradient runs bottom-up from a darker base inside fixed frame colours, with
    // edge lines shaded from that base, dark on top and left.
    if (look == Pressed) {
        const RgbValue base = P(xp, -32);
        gradientXP(base, true);
        drawCaption(PressedMode);
        frame(0, 0, w, h, 0x733C00);
        corners(0x7B4D10);
        line(2, h - 2, w - 2, h - 2, P(base, 16));
        line(1, h - 3, w - 2, h - 3, P(base, 10));
        line(w - 2, 2, w - 2, h - 2, P(base, 5));
        line(w - 3, 3, w - 3, h - 3, xp);
        line(2, 1, w - 2, 1, P(base, -32));
        line(1, 2, w - 2, 2, P(base, -24));
        line(1, 2, 1, h - 2, P(base, -32));
        line(2, 2, 2, h - 2, P(base, -22));
        return;
    }
    gradientXP(xp, false);
    drawCaption(m_c.hovering ? Hover : Normal);
    frame(0, 0, w, h, 0x733C00);
    corners(0x7B4D10);
    // Hover takes precedence over focus or default highlighting; each of the two uses its own
    // fixed set of edge colours.
    if (m_c.hovering) {
        windowsXPEdges({0x31B2FF, 0x0096E7, 0xCEF3FF, 0x8CDBFF, 0x6BCBFF, 0x6BCBFF});
    } else if ((m_c.hasFocus || m_c.displayAsDefault) && m_c.showFocusRect) {
        windowsXPEdges({0xE7AE8C, 0xEF826B, 0xFFE7CE, 0xF7D7BD, 0xF0D1B5, 0xF0D1B5});
    } else {
        // Plain up look: edges shaded from the base, with light top rows and darker bottom and
        // right edges.
        line(2, h - 2, w - 2, h - 2, P(xp, -48));
        line(1, h - 3, w - 2, h - 3, P(xp, -32));
        line(w - 2, 2, w - 2, h - 2, P(xp, -36));
        line(w - 3, 3, w - 3, h - 3, P(xp, -24));
        line(2, 1, w - 2, 1, P(xp, 16));
        line(1, 2, w - 2, 2, P(xp, 10));
        line(1, 2, 1, h - 2, P(xp, -5));
        line(2, 3, 2, h - 3, P(xp, -10));
    }
}

void ButtonPainter::mac(int look)
{
    const int w = m_w;
    const int h = m_h;
    if (look == Pressed) {
        const RgbValue sh = m_s.shadow;
        fill(1, 1, w - 2, h - 2, S(sh, -16));
        // drawCaptionEffect takes its background from xpBase for this type, so xpBase is set to
        // the pressed fill while the caption is drawn.
        m_s.xpBase = S(sh, -16);
        drawCaption(PressedMode);
        // Restores S(face, 48), the value ComputeScheme gives xpBase for every type except
        // WindowsXP.
        m_s.xpBase = S(m_s.face, 48);
        frame(0, 0, w, h, m_s.dkShadow);
        frame(1, 1, w - 2, h - 2, S(sh, -64));
        frame(2, 2, w - 4, h - 4, S(sh, -32));
        pixel(2, 2, S(sh, -64));
        pixel(3, 3, S(sh, -32));
        corners(m_s.dkShadow);
        line(w - 3, 1, w - 3, h - 3, sh);
        line(1, h - 3, w - 2, h - 3, sh);
        pixel(w - 4, h - 4, sh);
        line(w - 2, 3, w - 2, h - 2, S(sh, -16));
        line(3, h - 2, w - 2, h - 2, S(sh, -16));
        line(w - 2, h - 3, w - 4, h - 1, S(sh, -32));
        pixel(2, h - 2, S(sh, -32));
        pixel(w - 2, 2, S(sh, -32));
        return;
    }
    // Up and disabled share the light fill and edges; only the caption mode differs.
    fill(1, 1, w - 2, h - 2, m_s.light);
    drawCaption(look == Disabled ? Etched : (m_c.hovering ? Hover : Normal));
    frame(0, 0, w, h, m_s.dkShadow);
    corners(m_s.dkShadow);
    line(1, 2, 2, 0, m_s.face);
    line(3, 2, w - 3, 2, m_s.hilite);
    line(2, 2, 2, h - 3, m_s.hilite);
    pixel(3, 3, m_s.hilite);
    line(w - 3, 1, w - 3, h - 3, m_s.face);
    line(1, h - 3, w - 3, h - 3, m_s.face);
    pixel(w - 4, h - 4, m_s.face);
    line(w - 2, 2, w - 2, h - 2, m_s.shadow);
    line(2, h - 2, w - 2, h - 2, m_s.shadow);
    pixel(w - 3, h - 3, m_s.shadow);
}

void ButtonPainter::javaMetal(int look)
{
    const int w = m_w;
    const int h = m_h;
    // Frames the caption rectangle with 2 pixels of space at the sides and 1 above and below, only
    // when the button has focus and focus rectangles are shown.
    const auto focusMark = [this] {
        if (m_c.hasFocus && m_c.showFocusRect) {
            const CaptionGeometry &g = *m_captionGeometry;
            frame(g.captionRect.left - 2, g.captionRect.top - 1, g.captionWidth + 4, g.captionHeight + 2,
                  0xCC9999);
        }
    };
    if (look == Disabled) {
        drawCaption(Greyed);
        frame(0, 0, w, h, m_s.shadow);
    } else if (look == Up) {
        fill(1, 1, w - 1, h - 1, S(m_s.face, 12));
        drawCaption(m_c.hovering ? Hover : Normal);
        frame(1, 1, w - 1, h - 1, m_s.hilite);
        frame(0, 0, w - 1, h - 1, S(m_s.shadow, -26));
        pixel(1, h - 2, S(m_s.shadow, 26));
        pixel(w - 2, 1, S(m_s.shadow, 26));
        focusMark();
    } else {
        fill(1, 1, w - 2, h - 2, S(m_s.shadow, 16));
        frame(0, 0, w - 1, h - 1, S(m_s.shadow, -26));
        line(w - 1, 1, w - 1, h, m_s.hilite);
        line(1, h - 1, w - 1, h - 1, m_s.hilite);
        // Drawn with text() directly, so no caption effect is applied and captionMode keeps its
        // earlier value.
        text(m_captionGeometry->captionRect, m_s.textOver);
        focusMark();
    }
}

void ButtonPainter::netscape(int look)
{
    // The light edge is the scheme's light colour shaded by 8 on every channel.
    const RgbValue l8 = S(m_s.light, 8);
    if (look == Pressed) {
        drawCaption(PressedMode);
        bevel(m_s.shadow, l8, m_s.shadow, l8, 0, false);
    } else {
        drawCaption(look == Disabled ? Greyed : (m_c.hovering ? Hover : Normal));
        bevel(l8, m_s.shadow, l8, m_s.shadow, 0, false);
    }
    if (look != Disabled)
        focus();
}

void ButtonPainter::flat(int look)
{
    const qint32 type = m_c.buttonType;
    // Disabled: only SimpleFlat keeps an outer edge, the other flat types show just the etched
    // caption, and no focus is drawn.
    if (look == Disabled) {
        drawCaption(Etched);
        if (type == SimpleFlat)
            bevel(m_s.hilite, m_s.shadow, 0, 0, 0, true);
        return;
    }
    // Up: SimpleFlat always has a one-pixel edge, FlatHighlight has it only while hovered, and
    // Hover3D has a full bevel only while hovered.
    if (look == Up) {
        drawCaption(m_c.hovering ? Hover : Normal);
        if (type == SimpleFlat || (type == FlatHighlight && m_c.hovering))
            bevel(m_s.hilite, m_s.shadow, 0, 0, 0, true);
        else if (type == Hover3D && m_c.hovering)
            bevel(m_s.hilite, m_s.dkShadow, m_s.light, m_s.shadow, 0, false);
    } else {
        drawCaption(PressedMode);
        if (type == Hover3D)
            bevel(m_s.dkShadow, m_s.hilite, m_s.shadow, m_s.light, 0, false);
        else
            bevel(m_s.shadow, m_s.hilite, 0, 0, 0, true);
    }
    focus();
}

// Apart from the caption, the up look draws only while hovered; the pressed look always draws its
// frame.
void ButtonPainter::officeXP(int look)
{
    if (look == Disabled) {
        drawCaption(Greyed);
        return;
    }
    if (look == Up) {
        if (m_c.hovering)
            fill(1, 1, m_w, m_h, m_s.selLight);
        drawCaption(m_c.hovering ? Hover : Normal);
        if (m_c.hovering)
            frame(0, 0, m_w, m_h, m_s.sel);
    } else {
        // The pressed fill appears only while hovering; a custom scheme darkens selLight, and
        // other schemes tint the selection colour by 128 toward white.
        if (m_c.hovering)
            fill(0, 0, m_w, m_h, m_c.colorScheme == Custom ? S(m_s.selLight, -32) : TintColor(m_s.sel, 128));
        drawCaption(PressedMode);
        frame(0, 0, m_w, m_h, m_s.sel);
    }
    focus();
}

void ButtonPainter::transparent(int look)
{
    // The background image replaces the face fill that paint() laid down.
    m_surface.copyFrom(m_c.background);
    if (look == Disabled) {
        drawCaption(Etched);
        return;
    }
    drawCaption(look == Pressed ? PressedMode : (m_c.hovering ? Hover : Normal));
    focus();
}

void ButtonPainter::ovalFlat(int look)
{
    if (look == Up) {
        m_surface.drawEllipse(0, 0, m_w, m_h, m_c.hovering ? m_s.shadow : m_s.face, m_s.face);
        drawCaption(m_c.hovering ? Hover : Normal);
    } else if (look == Pressed) {
        m_surface.drawEllipse(0, 0, m_w, m_h, m_s.dkShadow, S(m_s.face, -32));
        drawCaption(PressedMode);
    } else {
        // Disabled draws no ellipse and leaves the face fill from paint().
        drawCaption(Etched);
    }
}

void ButtonPainter::kde(int look)
{
    const int w = m_w;
    const int h = m_h;
    const auto edges = [this, w, h] {
        frame(0, 0, w, h, S(m_s.shadow, -50));
        frame(1, 1, w - 2, h - 2, S(m_s.face, -9));
        fill(2, 2, w - 4, 2, m_s.hilite);
        fill(2, 4, 2, h - 6, m_s.hilite);
    };
    if (look == Disabled) {
        gradientKDE();
        edges();
        drawCaption(Raised);
    } else if (look == Up) {
        if (m_c.hovering)
            fill(0, 0, w, h, m_s.light);
        else
            gradientKDE();
        // A default button's caption uses the bold font and geometry, and the regular ones are put
        // back straight after, before focus() and the picture drawing.
        if (m_c.displayAsDefault) {
            m_captionFont = &m_c.boldFont;
            m_captionGeometry = &m_c.boldGeometry;
        }
        drawCaption(m_c.hovering ? Hover : Normal);
        m_captionFont = &m_c.font;
        m_captionGeometry = &m_c.geometry;
        edges();
        focus();
    } else {
        fill(1, 1, w, h, S(m_s.face, -9));
        frame(0, 0, w, h, S(m_s.shadow, -48));
        line(2, h - 2, w - 2, h - 2, m_s.hilite);
        line(w - 2, 2, w - 2, h - 1, m_s.hilite);
        drawCaption(Sunken);
        focus();
    }
}

// ---- caption and picture -----------------------------------------------------------------------

void ButtonPainter::drawCaption(qint32 mode)
{
    // Recorded so that drawPictureState can draw the caption again in the same mode over a
    // background picture.
    m_c.captionMode = mode;
    const EdgeRect &rect = m_captionGeometry->captionRect;
    const EdgeRect &pressed = m_captionGeometry->captionRectPressed;
    switch (mode) {
    case Normal:
        drawCaptionEffect(rect);
        return text(rect, m_s.text);
    case Hover:
        drawCaptionEffect(rect);
        return text(rect, m_s.textOver);
    case PressedMode:
        drawCaptionEffect(pressed);
        return text(pressed, m_c.buttonType == Mac ? m_s.light : m_s.textOver);
    // Two-layer modes first draw a copy at the pressed rectangle, one pixel right and down, and
    // then draw the main text over it.
    case Etched:
        text(pressed, m_s.hilite);
        return text(rect, m_s.shadow);
    case Greyed:
        return text(rect, m_s.shadow);
    case GreyedXP:
        return text(rect, P(m_s.xpBase, -104));
    case Raised:
        text(pressed, m_s.hilite);
        return text(rect, m_s.face);
    case Sunken:
        text(pressed, S(m_s.shadow, -50));
        return text(rect, m_s.hilite);
    default:
        return text(rect, m_surface.textColor());
    }
}

// Draws offset copies behind the caption, and nothing when specialEffect is zero or less. The
// background is xpBase for three types; for an OfficeXP button hovered in the up state outside a
// custom scheme it is selLight. An engraved effect lightens it by 40 for the lower-right copy and
// other effects darken it by 40; the upper-left copy is drawn only for effects numbered below
// cbShadowed and takes the opposite shade.
void ButtonPainter::drawCaptionEffect(const EdgeRect &rect)
{
    if (m_c.specialEffect <= 0)
        return;
    const qint32 type = m_c.buttonType;
    RgbValue base = m_s.face;
    if (type == WindowsXP || type == Mac || type == KDE2)
        base = m_s.xpBase;
    else if (m_c.hovering && m_c.colorScheme != Custom && type == OfficeXP && m_lastStateUp)
        base = m_s.selLight;
    const int a = m_c.specialEffect == cbEngraved ? 40 : -40;
    text(rect.moved(1, 1), S(base, a));
    if (m_c.specialEffect < cbShadowed)
        text(rect.moved(-1, -1), S(base, -a));
}

// Draws the picture at the geometry's picture position moved by dx, dy, with both mask and canvas
// colours taken from the scheme's mask colour. The regular geometry is used even while a bold one
// is active.
void ButtonPainter::blit(int dx, int dy, const QImage &picture, qint64 silhouette, bool darkOnly,
                         bool greyscale, bool blend)
{
    BlitOptions o;
    o.maskColour = m_s.maskRgb;
    o.useMaskColor = m_c.useMaskColor;
    o.silhouette = silhouette;
    o.darkOnly = darkOnly;
    o.greyscale = greyscale;
    o.blend = blend;
    o.canvasColour = m_s.maskRgb;
    const CaptionGeometry &g = m_c.geometry;
    BlitPicture(m_image, g.pictureLeft + dx, g.pictureTop + dy, m_c.pictureWidth, m_c.pictureHeight, picture,
                o, m_c.pictures);
}

// Picture counterpart of drawCaptionEffect, for effects numbered cbEmbossed and above. Offset -1
// is the OfficeXP hover case, which uses selLight outside a custom scheme; the second copy is
// drawn only for effects up to cbEngraved.
void ButtonPainter::drawPictureEffect(int offset, const QImage &picture)
{
    if (m_c.specialEffect < cbEmbossed)
        return;
    RgbValue base = m_s.xpBase;
    if (m_c.buttonType != WindowsXP)
        base = (offset != -1 || m_c.colorScheme == Custom) ? m_s.face : m_s.selLight;
    const int a = m_c.specialEffect == cbEngraved ? 40 : -40;
    blit(offset + 1, offset + 1, picture, S(base, a));
    if (m_c.specialEffect <= cbEngraved)
        blit(offset - 1, offset - 1, picture, S(base, -a));
}

// state 0 is up, 1 pressed and 2 disabled; nothing is drawn without a normal picture.
void ButtonPainter::drawPictureState(int state)
{
    const QImage &normal = m_c.pictureNormal;
    const QImage &over = m_c.pictureOver;
    if (normal.isNull())
        return;
    const qint32 type = m_c.buttonType;
    // Up and not hovered: the normal picture, in greyscale when so set and blended for OfficeXP.
    if (state == 0 && !m_c.hovering) {
        drawPictureEffect(0, normal);
        blit(0, 0, normal, -1, false, m_c.useGreyscale, type == OfficeXP);
    } else if (state == 0 && type == OfficeXP) {
        drawPictureEffect(-1, normal);
        blit(1, 1, normal, m_s.shadow);
        blit(-1, -1, normal);
    } else if (state == 0) {
        const QImage &picture = over.isNull() ? normal : over;
        drawPictureEffect(0, picture);
        blit(0, 0, picture);
    } else if (state == 1) {
        if (!over.isNull() && type != OfficeXP) {
            const int k = type == JavaMetal ? 0 : 1;
            blit(k, k, over);
        } else if (type != JavaMetal && type != OfficeXP) {
            drawPictureEffect(1, normal);
            blit(1, 1, normal);
        } else {
            drawPictureEffect(0, normal);
            blit(0, 0, normal);
        }
    } else if (type == WindowsXP) {
        blit(1, 1, normal, -1, false, true);
    } else if (type == JavaMetal || type == Netscape6 || type == OfficeXP) {
        blit(0, 0, normal, type == OfficeXP ? S(m_s.shadow, 13) : m_s.shadow, true);
    } else {
        blit(1, 1, normal, m_s.hilite, true);
        blit(0, 0, normal, m_s.shadow, true);
    }
    // A background picture covers the caption, so the caption is drawn again in the last recorded
    // mode.
    if (m_c.picturePosition == cbBackground)
        drawCaption(m_c.captionMode);
}

} // namespace Tulbutton

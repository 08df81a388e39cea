#pragma once

#include "CaptionLayout.h"
#include "ColorScheme.h"
#include "DrawingSurface.h"
#include "ScaledPicture.h"

#include <QFont>
#include <QImage>

#include <array>

namespace Tulbutton {

// Everything one paint of the button reads.
struct PaintContext
{
    qint32 buttonType = Windows32Bit;
    qint32 colorScheme = UseWindows;
    qint32 specialEffect = cbNone;
    qint32 picturePosition = cbLeft;
    SchemeColors scheme;
    bool softBevel = false;
    bool enabled = true;
    bool hovering = false;
    bool hasFocus = false;
    bool showFocusRect = true;
    bool displayAsDefault = false;
    bool useMaskColor = true;
    bool useGreyscale = false;
    QString caption;
    QFont font;
    CaptionGeometry geometry;
    // The caption font and layout of a default `KDE 2` button, whose caption is drawn bold.
    QFont boldFont;
    CaptionGeometry boldGeometry;
    EdgeRect innerRect;
    int pictureWidth = 0;
    int pictureHeight = 0;
    QImage pictureNormal;
    QImage pictureOver;
    QImage background; // the captured background of the `Transparent` style
    // Kept from paint to paint: rasterised captions (may be null), the caption mode used last and the
    // surface's current text colour.
    CaptionMaskCache *captions = nullptr;
    ScaledPictureCache *pictures = nullptr; // pictures scaled to the surface's ratio (may be null)
    qint32 captionMode = 0;
    RgbValue textColor = 0;
};

// Paints one look of the button onto its surface: the face fill, the style's look with the caption,
// then the picture. `state` is 0 (up, the hover look while hovering) or 2 (pressed); a disabled
// button always gets the disabled look.
class ButtonPainter
{
public:
    ButtonPainter(QImage &surface, PaintContext &context);

    void paint(int state);

private:
    RgbValue S(RgbValue colour, int amount) const;
    RgbValue P(RgbValue colour, int amount) const;
    void fill(int x, int y, int w, int h, RgbValue c) { m_surface.fillOrFrameRect(x, y, w, h, c, false); }
    void frame(int x, int y, int w, int h, RgbValue c) { m_surface.fillOrFrameRect(x, y, w, h, c, true); }
    void line(int x1, int y1, int x2, int y2, RgbValue c) { m_surface.drawLine(x1, y1, x2, y2, c); }
    void pixel(int x, int y, RgbValue c) { m_surface.drawPixel(x, y, c); }
    void bevel(RgbValue otl, RgbValue obr, RgbValue itl, RgbValue ibr, int inset, bool outerOnly)
    {
        m_surface.drawBevel(otl, obr, itl, ibr, inset, outerOnly);
    }
    void corners(RgbValue c);
    void focus();
    void gradientXP(RgbValue base, bool pressed);
    void gradientKDE();
    void text(const EdgeRect &rect, RgbValue colour);

    void drawLook(int state);
    void windows16(int look);
    void windows32(int look);
    void windowsXP(int look);
    void windowsXPEdges(const std::array<RgbValue, 6> &colours);
    void mac(int look);
    void javaMetal(int look);
    void netscape(int look);
    void flat(int look);
    void officeXP(int look);
    void transparent(int look);
    void ovalFlat(int look);
    void kde(int look);

    void drawCaption(qint32 mode);
    void drawCaptionEffect(const EdgeRect &rect);
    void drawPictureState(int state);
    void drawPictureEffect(int offset, const QImage &picture);
    void blit(int dx, int dy, const QImage &picture, qint64 silhouette = -1, bool darkOnly = false,
              bool greyscale = false, bool blend = false);

    QImage &m_image;
    PaintContext &m_c;
    SchemeColors &m_s;
    DrawingSurface m_surface;
    const QFont *m_captionFont;
    const CaptionGeometry *m_captionGeometry;
    int m_w;
    int m_h;
    bool m_lastStateUp = true;
};

} // namespace Tulbutton

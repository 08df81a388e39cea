#pragma once

#include "CaptionMaskCache.h"
#include "EdgeRect.h"
#include "OstrelTypes.h"

#include <QFont>
#include <QImage>

namespace Tulbutton {

// The drawing primitives of the button on its surface image, with the pixel rules of the platform it
// came from: rectangles exclude their right and bottom edges, lines exclude their end point.
// Everything drawn outside the image is clipped.
//
// Coordinates are logical pixels. On an image with a device pixel ratio above 1 (a scaled screen)
// every logical pixel covers its block of device pixels, so lines stay one logical pixel wide, while
// captions are rasterised at the full device resolution.
class DrawingSurface
{
public:
    // `captions` keeps the rasterised captions from paint to paint; without one every caption is
    // rasterised anew.
    explicit DrawingSurface(QImage &image, CaptionMaskCache *captions = nullptr);
    ~DrawingSurface();
    DrawingSurface(const DrawingSurface &) = delete;
    DrawingSurface &operator=(const DrawingSurface &) = delete;

    // The size in logical pixels.
    int width() const { return m_width; }
    int height() const { return m_height; }
    qreal ratio() const { return m_ratio; }
    // The first device pixel of logical coordinate `logical`.
    int device(int logical) const;

    void fillOrFrameRect(int x, int y, int width, int height, RgbValue colour, bool frameOnly);
    void drawLine(int x1, int y1, int x2, int y2, RgbValue colour);
    void drawPixel(int x, int y, RgbValue colour);
    void drawEllipse(int x, int y, int width, int height, RgbValue penColour, RgbValue fillColour);
    // Two-colour frame over the whole surface, inset by `inset` (0 or -1), with an optional inner frame.
    void drawBevel(RgbValue outerTopLeft, RgbValue outerBottomRight, RgbValue innerTopLeft,
                   RgbValue innerBottomRight, int inset, bool outerOnly);
    // The dotted focus rectangle around `rect`, drawn by inverting every other pixel of its border.
    void drawFocusRect(const EdgeRect &rect);
    // Caption text: centred, vertically centred, word-wrapped, "&" marking the access key.
    void drawText(const EdgeRect &rect, const QString &text, const QFont &font, RgbValue colour);
    void copyFrom(const QImage &source);

    RgbValue textColor() const { return m_textColor; }
    void setTextColor(RgbValue colour) { m_textColor = colour; }

private:
    // Fills the device pixels [x0, x1) x [y0, y1), clipped to the image.
    void fillDevice(int x0, int y0, int x1, int y1, QRgb colour);
    void setPixel(int x, int y, QRgb colour)
    {
        fillDevice(device(x), device(y), device(x + 1), device(y + 1), colour);
    }
    void invertPixel(int x, int y);
    void lineTo(int x, int y, RgbValue colour);
    void blendMask(const QImage &mask, int x, int y, RgbValue colour);

    QImage &m_image;
    uchar *m_bits;
    qsizetype m_bytesPerLine;
    int m_deviceWidth;
    int m_deviceHeight;
    qreal m_ratio;
    int m_width;
    int m_height;
    int m_penX = 0;
    int m_penY = 0;
    RgbValue m_textColor = 0;
    CaptionMaskCache m_ownCaptions;
    CaptionMaskCache *m_captions;
};

} // namespace Tulbutton

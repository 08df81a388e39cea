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
class TULBUTTON_EXPORT DrawingSurface
{
public:
    // `captions` keeps the rasterised captions from paint to paint; without one every caption is
    // rasterised anew.
    explicit DrawingSurface(QImage &image, CaptionMaskCache *captions = nullptr);
    ~DrawingSurface();
    DrawingSurface(const DrawingSurface &) = delete;
    DrawingSurface &operator=(const DrawingSurface &) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }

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
    QRgb *pixelAt(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height)
            return nullptr;
        return reinterpret_cast<QRgb *>(m_bits + y * m_bytesPerLine) + x;
    }
    void lineTo(int x, int y, RgbValue colour);
    void blendMask(const QImage &mask, int x, int y, RgbValue colour);

    QImage &m_image;
    uchar *m_bits;
    qsizetype m_bytesPerLine;
    int m_width;
    int m_height;
    int m_penX = 0;
    int m_penY = 0;
    RgbValue m_textColor = 0;
    CaptionMaskCache m_ownCaptions;
    CaptionMaskCache *m_captions;
};

} // namespace Tulbutton

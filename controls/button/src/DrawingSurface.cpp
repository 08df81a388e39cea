#include "DrawingSurface.h"

#include "ColorArithmetic.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace Tulbutton {

DrawingSurface::DrawingSurface(QImage &image, CaptionMaskCache *captions)
    : m_image(image), m_bits(image.bits()), m_bytesPerLine(image.bytesPerLine()), m_width(image.width()),
      m_height(image.height()), m_captions(captions ? captions : &m_ownCaptions)
{
    Q_ASSERT(image.isNull() || image.depth() == 32);
}

DrawingSurface::~DrawingSurface() = default;

void DrawingSurface::fillOrFrameRect(int x, int y, int width, int height, RgbValue colour, bool frameOnly)
{
    if (width <= 0 || height <= 0)
        return;
    const QRgb c = ToQRgb(colour);
    const int right = x + width;
    const int bottom = y + height;
    const int x0 = std::max(x, 0);
    const int x1 = std::min(right, m_width);
    for (int row = std::max(y, 0); row < std::min(bottom, m_height); ++row) {
        QRgb *line = reinterpret_cast<QRgb *>(m_bits + row * m_bytesPerLine);
        if (!frameOnly || row == y || row == bottom - 1) {
            if (x1 > x0)
                std::fill(line + x0, line + x1, c);
        } else {
            if (x >= 0 && x < m_width)
                line[x] = c;
            if (right - 1 >= 0 && right - 1 < m_width)
                line[right - 1] = c;
        }
    }
}

void DrawingSurface::drawPixel(int x, int y, RgbValue colour)
{
    if (QRgb *p = pixelAt(x, y))
        *p = ToQRgb(colour);
}

void DrawingSurface::drawLine(int x1, int y1, int x2, int y2, RgbValue colour)
{
    m_penX = x1;
    m_penY = y1;
    lineTo(x2, y2, colour);
}

void DrawingSurface::lineTo(int x2, int y2, RgbValue colour)
{
    int x = m_penX;
    int y = m_penY;
    m_penX = x2;
    m_penY = y2;
    // Horizontal and vertical lines, the common case, as runs; the end point is never drawn.
    if (y == y2 && x != x2) {
        const int from = x < x2 ? x : x2 + 1;
        const int to = x < x2 ? x2 : x + 1;
        fillOrFrameRect(from, y, to - from, 1, colour, false);
        return;
    }
    if (x == x2 && y != y2) {
        const int from = y < y2 ? y : y2 + 1;
        const int to = y < y2 ? y2 : y + 1;
        fillOrFrameRect(x, from, 1, to - from, colour, false);
        return;
    }
    const int dx = std::abs(x2 - x);
    const int dy = -std::abs(y2 - y);
    const int sx = x < x2 ? 1 : -1;
    const int sy = y < y2 ? 1 : -1;
    int err = dx + dy;
    const QRgb c = ToQRgb(colour);
    while (x != x2 || y != y2) {
        if (QRgb *p = pixelAt(x, y))
            *p = c;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void DrawingSurface::drawEllipse(int x, int y, int width, int height, RgbValue penColour, RgbValue fillColour)
{
    // Pixel centres inside the ellipse inscribed in the rectangle are drawn; those within 2 pixels of
    // its edge (outside the ellipse inset by 2) take the pen colour.
    if (width <= 0 || height <= 0)
        return;
    const double cx = x + width / 2.0;
    const double cy = y + height / 2.0;
    const auto span = [](double radiusX, double radiusY, double dy) {
        if (radiusX <= 0 || radiusY <= 0 || std::abs(dy) > radiusY)
            return -1.0;
        return radiusX * std::sqrt(1.0 - (dy / radiusY) * (dy / radiusY));
    };
    const QRgb pen = ToQRgb(penColour);
    const QRgb fill = ToQRgb(fillColour);
    for (int row = std::max(y, 0); row < std::min(y + height, m_height); ++row) {
        const double dy = row + 0.5 - cy;
        const double outer = span(width / 2.0, height / 2.0, dy);
        if (outer < 0)
            continue;
        const double inner = span(width / 2.0 - 2, height / 2.0 - 2, dy);
        QRgb *line = reinterpret_cast<QRgb *>(m_bits + row * m_bytesPerLine);
        for (int col = std::max(x, 0); col < std::min(x + width, m_width); ++col) {
            const double dx = std::abs(col + 0.5 - cx);
            if (dx <= inner)
                line[col] = fill;
            else if (dx <= outer)
                line[col] = pen;
        }
    }
}

void DrawingSurface::drawBevel(RgbValue outerTopLeft, RgbValue outerBottomRight, RgbValue innerTopLeft,
                               RgbValue innerBottomRight, int inset, bool outerOnly)
{
    const int e = std::abs(inset);
    const int x = m_width + inset - 1;
    const int y = m_height + inset - 1;
    m_penX = e;
    m_penY = y;
    lineTo(e, e, outerTopLeft);
    lineTo(x, e, outerTopLeft);
    lineTo(x, y, outerBottomRight);
    lineTo(e - 1, y, outerBottomRight);
    m_penX = e + 1;
    m_penY = y - 1;
    if (outerOnly)
        return;
    lineTo(e + 1, e + 1, innerTopLeft);
    lineTo(x - 1, e + 1, innerTopLeft);
    lineTo(x - 1, y - 1, innerBottomRight);
    lineTo(e, y - 1, innerBottomRight);
}

void DrawingSurface::drawFocusRect(const EdgeRect &rect)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    const auto invert = [this](int x, int y) {
        if (QRgb *p = pixelAt(x, y); p && (x + y) % 2 == 0)
            *p = (*p & 0xFF000000u) | (~*p & 0x00FFFFFFu);
    };
    for (int x = rect.left; x < rect.right; ++x) {
        invert(x, rect.top);
        if (rect.bottom - 1 != rect.top)
            invert(x, rect.bottom - 1);
    }
    for (int y = rect.top + 1; y < rect.bottom - 1; ++y) {
        invert(rect.left, y);
        if (rect.right - 1 != rect.left)
            invert(rect.right - 1, y);
    }
}

void DrawingSurface::drawText(const EdgeRect &rect, const QString &text, const QFont &font, RgbValue colour)
{
    if (text.isEmpty() || rect.width() <= 0 || rect.height() <= 0)
        return;
    const QImage &mask = m_captions->mask(text, font, QSize(rect.width(), rect.height()));
    blendMask(mask, rect.left - CaptionMaskCache::Margin, rect.top - CaptionMaskCache::Margin, colour);
}

void DrawingSurface::blendMask(const QImage &mask, int x, int y, RgbValue colour)
{
    const QRgb c = ToQRgb(colour);
    const int red = qRed(c);
    const int green = qGreen(c);
    const int blue = qBlue(c);
    for (int r = std::max(0, -y); r < mask.height() && y + r < m_height; ++r) {
        const QRgb *coverage = reinterpret_cast<const QRgb *>(mask.constScanLine(r));
        QRgb *line = reinterpret_cast<QRgb *>(m_bits + (y + r) * m_bytesPerLine);
        for (int col = std::max(0, -x); col < mask.width() && x + col < m_width; ++col) {
            const int a = qAlpha(coverage[col]);
            if (a == 0)
                continue;
            QRgb &d = line[x + col];
            if (a == 255) {
                d = c;
                continue;
            }
            const auto mix = [a](int src, int dst) { return (src * a + dst * (255 - a) + 127) / 255; };
            d = qRgb(mix(red, qRed(d)), mix(green, qGreen(d)), mix(blue, qBlue(d)));
        }
    }
}

void DrawingSurface::copyFrom(const QImage &source)
{
    if (source.isNull())
        return;
    const QImage converted =
        source.format() == m_image.format() ? source : source.convertToFormat(m_image.format());
    const int rows = std::min(m_height, converted.height());
    const int bytes = std::min(m_width, converted.width()) * 4;
    for (int row = 0; row < rows; ++row)
        std::memcpy(m_bits + row * m_bytesPerLine, converted.constScanLine(row), size_t(bytes));
}

} // namespace Tulbutton

/*
 * Draws into a 32-bit QImage through its raw pixel memory, taking logical coordinates and scaling
 * them by the image's device pixel ratio. Every fill goes through fillDevice, which clips to the
 * image, and lines keep a pen position between calls. Text is blended from alpha masks rendered by
 * a CaptionMaskCache, either the caller's or the surface's own. The image must outlive the surface
 * and keep its size and format, since its bit pointer and sizes are read once in the constructor.
 */
#include "DrawingSurface.h"

#include "ColorArithmetic.h"
#include "OvalShape.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace Tulbutton {

// A null image gets ratio 1, and without a cache given the surface's own is used.
DrawingSurface::DrawingSurface(QImage &image, CaptionMaskCache *captions)
    : m_image(image), m_bits(image.bits()), m_bytesPerLine(image.bytesPerLine()),
      m_deviceWidth(image.width()), m_deviceHeight(image.height()),
      m_ratio(image.isNull() ? 1.0 : image.devicePixelRatio()),
      m_width(int(std::lround(image.width() / m_ratio))),
      m_height(int(std::lround(image.height() / m_ratio))), m_captions(captions ? captions : &m_ownCaptions)
{
    Q_ASSERT(image.isNull() || image.depth() == 32);
}

DrawingSurface::~DrawingSurface() = default;

// Rounds to the nearest device pixel: at ratio 1.5, logical 3 becomes device 5, since 4.5 is
// rounded away from zero.
int DrawingSurface::device(int logical) const
{
    return m_ratio == 1.0 ? logical : int(std::lround(logical * m_ratio));
}

// Half-open device rectangle [x0, x1) by [y0, y1), clipped to the image; an empty row range runs
// no rows.
void DrawingSurface::fillDevice(int x0, int y0, int x1, int y1, QRgb colour)
{
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, m_deviceWidth);
    y1 = std::min(y1, m_deviceHeight);
    if (x1 <= x0)
        return;
    for (int row = y0; row < y1; ++row) {
        QRgb *line = reinterpret_cast<QRgb *>(m_bits + row * m_bytesPerLine);
        std::fill(line + x0, line + x1, colour);
    }
}

// Each edge is converted separately, so at fractional ratios frames and fills meet on the same
// rounded device pixels. A rectangle 2 pixels or less across has no interior and is filled.
void DrawingSurface::fillOrFrameRect(int x, int y, int width, int height, RgbValue colour, bool frameOnly)
{
    if (width <= 0 || height <= 0)
        return;
    const QRgb c = ToQRgb(colour);
    const int right = x + width;
    const int bottom = y + height;
    if (!frameOnly || width <= 2 || height <= 2) {
        fillDevice(device(x), device(y), device(right), device(bottom), c);
        return;
    }
    fillDevice(device(x), device(y), device(right), device(y + 1), c);
    fillDevice(device(x), device(bottom - 1), device(right), device(bottom), c);
    fillDevice(device(x), device(y + 1), device(x + 1), device(bottom - 1), c);
    fillDevice(device(right - 1), device(y + 1), device(right), device(bottom - 1), c);
}

void DrawingSurface::drawPixel(int x, int y, RgbValue colour)
{
    setPixel(x, y, ToQRgb(colour));
}

// Moves the pen to the start, then draws as lineTo does.
void DrawingSurface::drawLine(int x1, int y1, int x2, int y2, RgbValue colour)
{
    m_penX = x1;
    m_penY = y1;
    lineTo(x2, y2, colour);
}

// The pen moves to the end point whatever is drawn, so successive calls chain. From (5, 3) to (2,
// 3) the run covers x = 3 to 5: the start is drawn and the end is not.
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
    // Other slopes use the integer Bresenham error form and stop before the end point, as the runs
    // do.
    const int dx = std::abs(x2 - x);
    const int dy = -std::abs(y2 - y);
    const int sx = x < x2 ? 1 : -1;
    const int sy = y < y2 ? 1 : -1;
    int err = dx + dy;
    const QRgb c = ToQRgb(colour);
    while (x != x2 || y != y2) {
        setPixel(x, y, c);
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
    // The same rows the window shape of the oval style is made of: 2 pixels of rim in the pen colour
    // around the fill.
    const QRgb pen = ToQRgb(penColour);
    const QRgb fill = ToQRgb(fillColour);
    const QList<OvalRow> rows = OvalRows(width, height);
    // Each row is one logical pixel tall and splits into pen, fill and pen spans at its inner
    // edges; empty spans are skipped.
    for (int r = 0; r < rows.size(); ++r) {
        const OvalRow &row = rows[r];
        const int top = device(y + r);
        const int bottom = device(y + r + 1);
        const auto span = [&](int from, int to, QRgb colour) {
            if (to > from)
                fillDevice(device(x + from), top, device(x + to), bottom, colour);
        };
        span(row.left, row.innerLeft, pen);
        span(row.innerLeft, row.innerRight, fill);
        span(row.innerRight, row.right, pen);
    }
}

// Inset 0 puts the outer ring on the image's edge pixels and -1 puts it one pixel in. The path
// starts bottom-left, goes up, right and down, and returns left to e - 1 because end points are
// not drawn. As a result the top-left colour gets the left column and the top row up to x - 1, and
// the bottom-right colour gets the right column from row e and the whole bottom row. Both the
// top-right and bottom-left corners therefore take the bottom-right colour.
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
    // The pen is left at the inner ring's start even when only the outer ring is drawn.
    m_penX = e + 1;
    m_penY = y - 1;
    if (outerOnly)
        return;
    lineTo(e + 1, e + 1, innerTopLeft);
    lineTo(x - 1, e + 1, innerTopLeft);
    lineTo(x - 1, y - 1, innerBottomRight);
    lineTo(e, y - 1, innerBottomRight);
}

// Flips the colour bits and keeps alpha, on every device pixel the logical pixel covers.
void DrawingSurface::invertPixel(int x, int y)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    for (int row = device(y); row < std::min(device(y + 1), m_deviceHeight); ++row) {
        QRgb *line = reinterpret_cast<QRgb *>(m_bits + row * m_bytesPerLine);
        for (int col = device(x); col < std::min(device(x + 1), m_deviceWidth); ++col)
            line[col] = (line[col] & 0xFF000000u) | (~line[col] & 0x00FFFFFFu);
    }
}

// Inverts every other border pixel, chosen by (x + y) parity so the dots stay in step along every
// edge. The checks for one-pixel-tall or one-pixel-wide rectangles keep a pixel from being
// inverted twice, which would cancel it.
void DrawingSurface::drawFocusRect(const EdgeRect &rect)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    const auto invert = [this](int x, int y) {
        if ((x + y) % 2 == 0)
            invertPixel(x, y);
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
    // Only the part of the caption's mask that lies on the surface is made.
    const int margin = CaptionMaskCache::Margin;
    // The window is the caption rectangle plus Margin on every side, in device pixels, clipped to
    // the image; it is passed relative to the mask's origin, so a caption drawn elsewhere with the
    // same clipping finds the cached mask.
    const QPoint origin(device(rect.left - margin), device(rect.top - margin));
    const QSize whole(int(std::lround((rect.width() + 2 * margin) * m_ratio)),
                      int(std::lround((rect.height() + 2 * margin) * m_ratio)));
    const QRect window = QRect(origin, whole) & QRect(0, 0, m_deviceWidth, m_deviceHeight);
    if (window.isEmpty())
        return;
    const QImage &mask =
        m_captions->mask(text, font, QSize(rect.width(), rect.height()), m_ratio, window.translated(-origin));
    blendMask(mask, window.x(), window.y(), colour);
}

// The mask's alpha is the coverage: 0 leaves the pixel, 255 replaces it, and values between mix
// with rounding, so 128 of full red over black gives (255 * 128 + 127) / 255 = 128 red. Written
// pixels are opaque, and mask rows and columns beyond the image are skipped.
void DrawingSurface::blendMask(const QImage &mask, int x, int y, RgbValue colour)
{
    const QRgb c = ToQRgb(colour);
    const int red = qRed(c);
    const int green = qGreen(c);
    const int blue = qBlue(c);
    for (int r = std::max(0, -y); r < mask.height() && y + r < m_deviceHeight; ++r) {
        const QRgb *coverage = reinterpret_cast<const QRgb *>(mask.constScanLine(r));
        QRgb *line = reinterpret_cast<QRgb *>(m_bits + (y + r) * m_bytesPerLine);
        for (int col = std::max(0, -x); col < mask.width() && x + col < m_deviceWidth; ++col) {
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

// Scales only when the source's device size differs from what its logical size needs here, then
// copies rows of 4 bytes per pixel, clipped to both images.
void DrawingSurface::copyFrom(const QImage &source)
{
    if (source.isNull())
        return;
    // The source covers the same logical area; taken at this surface's resolution.
    QImage converted =
        source.format() == m_image.format() ? source : source.convertToFormat(m_image.format());
    const QSize logical(int(std::lround(converted.width() / converted.devicePixelRatio())),
                        int(std::lround(converted.height() / converted.devicePixelRatio())));
    const QSize wanted(device(logical.width()), device(logical.height()));
    if (converted.size() != wanted)
        converted = converted.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const int rows = std::min(m_deviceHeight, converted.height());
    const int bytes = std::min(m_deviceWidth, converted.width()) * 4;
    for (int row = 0; row < rows; ++row)
        std::memcpy(m_bits + row * m_bytesPerLine, converted.constScanLine(row), size_t(bytes));
}

} // namespace Tulbutton

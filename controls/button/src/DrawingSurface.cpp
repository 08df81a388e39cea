#include "DrawingSurface.h"

#include "ColorArithmetic.h"

#include <cstdlib>
#include <cstring>

namespace Tulbutton {

DrawingSurface::DrawingSurface(QImage &image)
    : m_image(image), m_bits(image.bits()), m_bytesPerLine(image.bytesPerLine()), m_width(image.width()),
      m_height(image.height())
{
    Q_ASSERT(image.isNull() || image.depth() == 32);
}

DrawingSurface::~DrawingSurface() = default;

QRgb *DrawingSurface::pixelAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return nullptr;
    return reinterpret_cast<QRgb *>(m_bits + y * m_bytesPerLine) + x;
}

QPainter &DrawingSurface::painter()
{
    if (!m_painter)
        m_painter = std::make_unique<QPainter>(&m_image);
    return *m_painter;
}

void DrawingSurface::clear(RgbValue colour)
{
    fillOrFrameRect(0, 0, m_width, m_height, colour, false);
}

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
            for (int col = x0; col < x1; ++col)
                line[col] = c;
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
    m_penX = x2;
    m_penY = y2;
}

void DrawingSurface::drawEllipse(int x, int y, int width, int height, RgbValue penColour, RgbValue fillColour)
{
    QPainter &p = painter();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(ToQRgb(penColour)), 2));
    p.setBrush(QColor(ToQRgb(fillColour)));
    p.drawEllipse(QRectF(x + 1, y + 1, width - 2, height - 2));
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
    if (text.isEmpty())
        return;
    QPainter &p = painter();
    p.setFont(font);
    p.setPen(QColor(ToQRgb(colour)));
    p.drawText(rect.toQRect(), Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
               text);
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

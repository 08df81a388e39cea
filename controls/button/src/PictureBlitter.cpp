#include "PictureBlitter.h"

#include "ColorArithmetic.h"

#include <cmath>

namespace Tulbutton {
namespace {

// One row of the source surface: each pixel's own colour (0x00RRGGBB, never premultiplied) and its
// opacity, read from the window of the picture scaled to the surface. Beyond the picture the source
// is black, or the canvas colour for a picture with transparency; a fully transparent pixel is the
// canvas colour too.
class SourceRow
{
public:
    SourceRow(const PictureWindow &window, const QSize &scaled, int row, bool hasAlpha, QRgb canvas)
        : m_hasAlpha(hasAlpha),
          m_premultiplied(window.pixels.format() == QImage::Format_ARGB32_Premultiplied), m_canvas(canvas)
    {
        const int r = row - window.origin.y();
        if (row < scaled.height() && r >= 0 && r < window.pixels.height()) {
            m_pixels = reinterpret_cast<const QRgb *>(window.pixels.constScanLine(r));
            m_first = window.origin.x();
            m_end = std::min(scaled.width(), m_first + window.pixels.width());
        }
    }

    struct Pixel
    {
        QRgb colour;
        int alpha;
    };

    Pixel at(int c) const
    {
        if (!m_pixels || c < m_first || c >= m_end)
            return {m_hasAlpha ? m_canvas : 0, 255};
        const QRgb p = m_pixels[c - m_first];
        if (!m_hasAlpha)
            return {p & 0x00FFFFFFu, 255};
        const int a = qAlpha(p);
        if (a == 0)
            return {m_canvas, 255};
        return {(m_premultiplied ? qUnpremultiply(p) : p) & 0x00FFFFFFu, a};
    }

private:
    const QRgb *m_pixels = nullptr;
    int m_first = 0;
    int m_end = 0;
    bool m_hasAlpha;
    bool m_premultiplied;
    QRgb m_canvas;
};

int Grey(int red, int green, int blue)
{
    const double t = std::nearbyint(0.3 * red);
    return int(std::nearbyint(t + 0.59 * green + 0.11 * blue));
}

// The rules of one blit for a picture pixel of a single opaque colour: what the surface pixel
// under it becomes.
class PixelRules
{
public:
    explicit PixelRules(const BlitOptions &o)
        : m_options(o), m_mask(ToQRgb(o.maskColour) & 0x00FFFFFFu),
          m_silhouette(o.silhouette > 0 ? ToQRgb(RgbValue(o.silhouette)) & 0x00FFFFFFu : 0)
    {
    }

    QRgb apply(QRgb colour, QRgb background) const
    {
        if (m_options.useMaskColor && colour == m_mask)
            return background;
        const int red = qRed(colour);
        const int green = qGreen(colour);
        const int blue = qBlue(colour);
        if (m_options.silhouette >= 0) {
            if (m_options.darkOnly && red + green + blue > 384)
                return background;
            return 0xFF000000u | m_silhouette;
        }
        if (m_options.greyscale) {
            const int g = Grey(red, green, blue);
            return qRgb(g, g, g);
        }
        if (m_options.blend)
            return qRgb((2 * red + qRed(background)) / 3, (2 * green + qGreen(background)) / 3,
                        (2 * blue + qBlue(background)) / 3);
        return 0xFF000000u | colour;
    }

private:
    const BlitOptions &m_options;
    QRgb m_mask;
    QRgb m_silhouette;
};

// `over` with opacity `alpha` laid over `under`.
QRgb Mix(QRgb over, QRgb under, int alpha)
{
    const auto mix = [alpha](int o, int u) { return (o * alpha + u * (255 - alpha) + 127) / 255; };
    return qRgb(mix(qRed(over), qRed(under)), mix(qGreen(over), qGreen(under)),
                mix(qBlue(over), qBlue(under)));
}

} // namespace

QImage PreparePicture(const QImage &picture)
{
    if (picture.isNull())
        return {};
    return picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

QSize LogicalSize(const QImage &picture)
{
    return picture.deviceIndependentSize().toSize();
}

namespace {

bool ReadsAsQRgb(const QImage &picture)
{
    const QImage::Format f = picture.format();
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
           f == QImage::Format_ARGB32_Premultiplied;
}

} // namespace

void BlitPicture(QImage &surface, int x, int y, int width, int height, const QImage &picture,
                 const BlitOptions &o, ScaledPictureCache *cache)
{
    if (width == 0 || height == 0 || picture.isNull())
        return;
    const QSize logical = LogicalSize(picture);
    if (width < 0)
        width = logical.width();
    if (height < 0)
        height = logical.height();
    // Logical pixels of the surface to its device pixels.
    const qreal ratio = surface.devicePixelRatio();
    const int left = DevicePixels(x, ratio);
    const int top = DevicePixels(y, ratio);
    const int deviceWidth = DevicePixels(x + width, ratio) - left;
    const int deviceHeight = DevicePixels(y + height, ratio) - top;
    const int firstColumn = std::max(0, -left);
    const int endColumn = std::min(deviceWidth, surface.width() - left);
    const int firstRow = std::max(0, -top);
    const int endRow = std::min(deviceHeight, surface.height() - top);
    if (firstColumn >= endColumn || firstRow >= endRow)
        return;
    // Only the part of the picture that lands on the surface is scaled to it.
    const QImage source = ReadsAsQRgb(picture) ? picture : PreparePicture(picture);
    const QSize scaled = ScaledSize(source, ratio);
    const QRect needed = QRect(firstColumn, firstRow, endColumn - firstColumn, endRow - firstRow) &
                         QRect(QPoint(0, 0), scaled);
    const bool hasAlpha = source.hasAlphaChannel();
    const std::optional<QRgb> mask =
        hasAlpha && o.useMaskColor ? std::optional<QRgb>(ToQRgb(o.maskColour) & 0x00FFFFFFu) : std::nullopt;
    PictureWindow window;
    if (scaled == source.size())
        window = {source, QPoint(0, 0)};
    else if (needed.isEmpty())
        window = {QImage(), QPoint(0, 0)};
    else if (cache)
        window = cache->window(source, ratio, needed, mask);
    else
        window = ScalePicture(source, ratio, needed, mask);

    const QRgb canvas = ToQRgb(o.canvasColour) & 0x00FFFFFFu;
    const PixelRules rules(o);
    uchar *bits = surface.bits();
    const qsizetype stride = surface.bytesPerLine();
    for (int r = firstRow; r < endRow; ++r) {
        QRgb *line = reinterpret_cast<QRgb *>(bits + (top + r) * stride);
        const SourceRow sourceRow(window, scaled, r, hasAlpha, canvas);
        for (int c = firstColumn; c < endColumn; ++c) {
            QRgb &background = line[left + c];
            const auto [colour, alpha] = sourceRow.at(c);
            if (alpha == 255) {
                background = rules.apply(colour, background);
                continue;
            }
            // A soft edge: the rules apply to the picture's own colour and to the canvas it was
            // drawn onto, each over the surface, and the two are mixed by the pixel's opacity.
            background = Mix(rules.apply(colour, background), rules.apply(canvas, background), alpha);
        }
    }
}

} // namespace Tulbutton

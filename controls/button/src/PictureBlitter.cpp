#include "PictureBlitter.h"

#include "ColorArithmetic.h"

#include <cmath>

namespace Tulbutton {
namespace {

// One row of the source surface: the picture's pixels as 0x00RRGGBB; beyond the picture black, or
// the canvas colour for a picture with transparency. A fully transparent pixel takes the canvas
// colour; a partly transparent one (a soft edge) is laid over the surface pixel under it.
class SourceRow
{
public:
    SourceRow(const QImage &picture, int row, QRgb canvas)
        : m_pixels(row < picture.height() ? reinterpret_cast<const QRgb *>(picture.constScanLine(row))
                                          : nullptr),
          m_width(picture.width()), m_hasAlpha(picture.hasAlphaChannel()), m_canvas(canvas)
    {
    }

    struct Pixel
    {
        QRgb colour;
        bool softEdge; // partly transparent: never taken for the mask colour
    };

    Pixel at(int c, QRgb under) const
    {
        if (!m_pixels || c >= m_width)
            return {m_hasAlpha ? m_canvas : 0, false};
        const QRgb p = m_pixels[c];
        if (!m_hasAlpha)
            return {p & 0x00FFFFFFu, false};
        const int a = qAlpha(p);
        if (a == 0)
            return {m_canvas, false};
        if (a == 255)
            return {p & 0x00FFFFFFu, false};
        return {Over(p, a, under), true};
    }

private:
    // A premultiplied pixel of opacity `a` laid over `under`.
    static QRgb Over(QRgb p, int a, QRgb under)
    {
        const auto mix = [a](int src, int dst) { return src + (dst * (255 - a) + 127) / 255; };
        return qRgb(mix(qRed(p), qRed(under)), mix(qGreen(p), qGreen(under)), mix(qBlue(p), qBlue(under))) &
               0x00FFFFFFu;
    }

private:
    const QRgb *m_pixels;
    int m_width;
    bool m_hasAlpha;
    QRgb m_canvas;
};

int Grey(int red, int green, int blue)
{
    const double t = std::nearbyint(0.3 * red);
    return int(std::nearbyint(t + 0.59 * green + 0.11 * blue));
}

} // namespace

QImage PreparePicture(const QImage &picture)
{
    if (picture.isNull())
        return {};
    return picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                             : QImage::Format_RGB32);
}

QSize LogicalSize(const QImage &picture)
{
    return picture.deviceIndependentSize().toSize();
}

namespace {

int Device(int logical, qreal ratio)
{
    return ratio == 1.0 ? logical : int(std::lround(logical * ratio));
}

// The picture with as many pixels as its logical size covers on a surface of `ratio`. A picture
// drawn with a mask colour is scaled by repeating pixels, so that no pixel becomes a mixture of the
// mask colour and its neighbours; a picture with transparency is scaled smoothly.
QImage AtRatio(const QImage &picture, qreal ratio)
{
    const QSize logical = LogicalSize(picture);
    const QSize wanted(Device(logical.width(), ratio), Device(logical.height(), ratio));
    const QImage source = picture.depth() == 32 ? picture : PreparePicture(picture);
    if (source.size() == wanted)
        return source;
    return source.scaled(wanted, Qt::IgnoreAspectRatio,
                         source.hasAlphaChannel() ? Qt::SmoothTransformation : Qt::FastTransformation);
}

} // namespace

void BlitPicture(QImage &surface, int x, int y, int width, int height, const QImage &picture,
                 const BlitOptions &o)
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
    const int left = Device(x, ratio);
    const int top = Device(y, ratio);
    const int deviceWidth = Device(x + width, ratio) - left;
    const int deviceHeight = Device(y + height, ratio) - top;
    const QImage source = AtRatio(picture, ratio);
    const QRgb canvas = ToQRgb(o.canvasColour) & 0x00FFFFFFu;
    const QRgb silhouette = o.silhouette > 0 ? ToQRgb(RgbValue(o.silhouette)) & 0x00FFFFFFu : 0;
    const QRgb mask = ToQRgb(o.maskColour) & 0x00FFFFFFu;
    uchar *bits = surface.bits();
    const qsizetype stride = surface.bytesPerLine();
    const int surfaceWidth = surface.width();
    const int surfaceHeight = surface.height();
    const int firstColumn = std::max(0, -left);
    const int endColumn = std::min(deviceWidth, surfaceWidth - left);
    for (int r = std::max(0, -top); r < deviceHeight && top + r < surfaceHeight; ++r) {
        QRgb *line = reinterpret_cast<QRgb *>(bits + (top + r) * stride);
        const SourceRow sourceRow(source, r, canvas);
        for (int c = firstColumn; c < endColumn; ++c) {
            const int sx = left + c;
            QRgb &background = line[sx];
            const auto [p, softEdge] = sourceRow.at(c, background);
            if (o.useMaskColor && !softEdge && p == mask)
                continue;
            const int red = qRed(p);
            const int green = qGreen(p);
            const int blue = qBlue(p);
            if (o.silhouette >= 0) {
                if (!(o.darkOnly && red + green + blue > 384))
                    background = 0xFF000000u | silhouette;
            } else if (o.greyscale) {
                const int g = Grey(red, green, blue);
                background = qRgb(g, g, g);
            } else if (o.blend) {
                background = qRgb((2 * red + qRed(background)) / 3, (2 * green + qGreen(background)) / 3,
                                  (2 * blue + qBlue(background)) / 3);
            } else {
                background = 0xFF000000u | p;
            }
        }
    }
}

} // namespace Tulbutton

#include "PictureBlitter.h"

#include "ColorArithmetic.h"

#include <cmath>

namespace Tulbutton {
namespace {

// The picture pixel at (c, r) as the source surface holds it, as 0x00RRGGBB.
QRgb SourcePixel(const QImage &picture, bool hasAlpha, int c, int r, QRgb canvas)
{
    if (c >= picture.width() || r >= picture.height())
        return hasAlpha ? canvas : 0;
    const QRgb p = reinterpret_cast<const QRgb *>(picture.constScanLine(r))[c];
    if (!hasAlpha)
        return p & 0x00FFFFFFu;
    const int a = qAlpha(p);
    const auto mix = [a](int src, int dst) { return src + (dst * (255 - a) + 127) / 255; };
    return qRgb(mix(qRed(p), qRed(canvas)), mix(qGreen(p), qGreen(canvas)), mix(qBlue(p), qBlue(canvas))) &
           0x00FFFFFFu;
}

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

void BlitPicture(QImage &surface, int x, int y, int width, int height, const QImage &picture,
                 const BlitOptions &o)
{
    if (width == 0 || height == 0 || picture.isNull())
        return;
    if (width < 0)
        width = picture.width();
    if (height < 0)
        height = picture.height();
    const QImage source = picture.depth() == 32 ? picture : PreparePicture(picture);
    const bool hasAlpha = source.hasAlphaChannel();
    const QRgb canvas = ToQRgb(o.canvasColour) & 0x00FFFFFFu;
    const QRgb silhouette = o.silhouette > 0 ? ToQRgb(RgbValue(o.silhouette)) & 0x00FFFFFFu : 0;
    const QRgb mask = ToQRgb(o.maskColour) & 0x00FFFFFFu;
    uchar *bits = surface.bits();
    const qsizetype stride = surface.bytesPerLine();
    for (int r = 0; r < height; ++r) {
        const int sy = y + r;
        if (sy < 0 || sy >= surface.height())
            continue;
        QRgb *line = reinterpret_cast<QRgb *>(bits + sy * stride);
        for (int c = 0; c < width; ++c) {
            const int sx = x + c;
            if (sx < 0 || sx >= surface.width())
                continue;
            const QRgb p = SourcePixel(source, hasAlpha, c, r, canvas);
            if (o.useMaskColor && p == mask)
                continue;
            const int red = qRed(p);
            const int green = qGreen(p);
            const int blue = qBlue(p);
            QRgb &background = line[sx];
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

/*
 * Scales a picture to a device pixel ratio but draws only the window of the scaled picture that is
 * needed, and caches recent windows. ScalePicture maps the window back to the picture's pixels,
 * copies them with a margin, and paints them through the whole picture's scale, so neighbouring
 * windows meet without seams. ScaledPictureCache keys windows by the picture's cacheKey, the ratio
 * and the mask colour. A hit moves to the end of the list and the front entry is evicted when the
 * list is full, so the least recently used window goes first.
 */
#include "ScaledPicture.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace Tulbutton {
namespace {

// The pixels of `source` equal to `colour` (whatever their opacity) made fully transparent.
void ClearColour(QImage &source, QRgb colour)
{
    for (int y = 0; y < source.height(); ++y) {
        // Each scan line is read as 32-bit pixels, which holds because ClearColour is called only
        // after the conversion to ARGB32.
        QRgb *line = reinterpret_cast<QRgb *>(source.scanLine(y));
        for (int x = 0; x < source.width(); ++x)
            if ((line[x] & 0x00FFFFFFu) == colour)
                line[x] = 0;
    }
}

} // namespace

// Rounds to the nearest pixel: 5 logical pixels at a ratio of 1.5 is 7.5, which gives 8.
int DevicePixels(int logical, qreal ratio)
{
    return ratio == 1.0 ? logical : int(std::lround(logical * ratio));
}

// The logical size divides out the picture's own ratio, so 100 pixels at 2x is 50 logical pixels
// and becomes 75 at a ratio of 1.5.
QSize ScaledSize(const QImage &picture, qreal ratio)
{
    const QSize logical = picture.deviceIndependentSize().toSize();
    return {DevicePixels(logical.width(), ratio), DevicePixels(logical.height(), ratio)};
}

PictureWindow ScalePicture(const QImage &picture, qreal ratio, const QRect &window,
                           std::optional<QRgb> maskColour)
{
    const QSize scaled = ScaledSize(picture, ratio);
    // The window is clipped to the scaled picture. When nothing is left, a null image is returned
    // at the clipped origin.
    const QRect made = window & QRect(QPoint(0, 0), scaled);
    if (made.isEmpty() || picture.isNull())
        return {QImage(), made.topLeft()};
    // For example, a picture 100 pixels wide scaled to 75 gives sx = 0.75.
    const qreal sx = qreal(scaled.width()) / picture.width();
    const qreal sy = qreal(scaled.height()) / picture.height();
    // The picture's pixels under the window, with two more on every side for the smooth filter.
    const QRect from =
        QRect(QPoint(int(std::floor(made.left() / sx)) - 2, int(std::floor(made.top() / sy)) - 2),
              QPoint(int(std::ceil((made.right() + 1) / sx)) + 1,
                     int(std::ceil((made.bottom() + 1) / sy)) + 1)) &
        picture.rect();
    // Only pictures with an alpha channel are smoothed and have their mask colour cleared; opaque
    // pictures are drawn unsmoothed into RGB32.
    const bool smooth = picture.hasAlphaChannel();
    QImage source = picture.copy(from);
    if (smooth) {
        source = std::move(source).convertToFormat(QImage::Format_ARGB32);
        if (maskColour)
            ClearColour(source, *maskColour & 0x00FFFFFFu);
    }
    // With the ratio reset, the painter draws the copy at its own pixel size instead of dividing
    // it by the picture's ratio.
    source.setDevicePixelRatio(1.0);
    QImage pixels(made.size(), smooth ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    // The fill leaves zero wherever the scaled source does not reach.
    pixels.fill(0);
    {
        // The whole picture's scale, shifted to the window: every window samples the picture alike.
        QPainter painter(&pixels);
        // Source mode writes the scaled pixels as they are, including their alpha, instead of
        // blending them over the fill.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
        painter.translate(-made.left(), -made.top());
        painter.scale(sx, sy);
        painter.drawImage(QPointF(from.topLeft()), source);
    }
    return {pixels, made.topLeft()};
}

const PictureWindow &ScaledPictureCache::window(const QImage &picture, qreal ratio, const QRect &needed,
                                                std::optional<QRgb> maskColour)
{
    const qint64 key = picture.cacheKey();
    const auto same = [&](const Entry &e) {
        return e.picture == key && e.ratio == ratio && e.maskColour == maskColour;
    };
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), same);
    if (found != m_entries.end()) {
        // A found entry is taken out. It is put back at the end only when it covers the area
        // needed; otherwise a larger window replaces it.
        Entry entry = *found;
        m_entries.erase(found);
        const QRect covered(entry.window.origin, entry.window.pixels.size());
        if (covered.contains(needed) || needed.isEmpty()) {
            m_entries.append(std::move(entry));
            return m_entries.last().window;
        }
    }
    // A few logical pixels to spare on every side.
    const int spare = int(std::ceil(3 * ratio));
    PictureWindow made =
        ScalePicture(picture, ratio, needed.adjusted(-spare, -spare, spare, spare), maskColour);
    // m_made counts how many windows were actually drawn, as opposed to served from the cache.
    ++m_made;
    // The front entry is the least recently used one.
    if (m_entries.size() >= kCapacity)
        m_entries.removeFirst();
    m_entries.append({key, ratio, maskColour, std::move(made)});
    return m_entries.last().window;
}

// Sums the pixel bytes of every cached window.
qsizetype ScaledPictureCache::bytes() const
{
    qsizetype total = 0;
    for (const Entry &e : m_entries)
        total += e.window.pixels.sizeInBytes();
    return total;
}

} // namespace Tulbutton

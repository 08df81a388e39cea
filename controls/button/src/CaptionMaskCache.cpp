/*
 * Keeps a short list of rendered caption masks: white text on transparent ARGB, whose alpha is the
 * coverage that DrawingSurface blends in the caption colour.
 */
#include "CaptionMaskCache.h"

#include <QPainter>

namespace Tulbutton {

// Lookup is linear over every key field. A hit is not moved, so when the list is full the oldest
// insertion is dropped. The returned reference lives in the list, and a later call that adds or
// drops an entry may invalidate it.
const QImage &CaptionMaskCache::mask(const QString &text, const QFont &font, const QSize &size, qreal ratio,
                                     const QRect &window)
{
    for (const Entry &e : m_entries)
        if (e.size == size && e.ratio == ratio && e.window == window && e.text == text && e.font == font)
            return e.mask;
    // Only the window is allocated, in device pixels; the text is laid out in the whole caption
    // rectangle, inset by Margin.
    QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        // Shifted by whole device pixels, so that every window of a caption rasterises alike.
        painter.translate(QPointF(-window.x() / ratio, -window.y() / ratio));
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(Margin, Margin, size.width(), size.height()),
                         Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, text);
    }
    if (m_entries.size() >= kCapacity)
        m_entries.removeFirst();
    m_entries.append({text, font, size, ratio, window, image});
    return m_entries.last().mask;
}

qsizetype CaptionMaskCache::bytes() const
{
    qsizetype total = 0;
    for (const Entry &e : m_entries)
        total += e.mask.sizeInBytes();
    return total;
}

} // namespace Tulbutton

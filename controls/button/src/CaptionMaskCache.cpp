#include "CaptionMaskCache.h"

#include <QPainter>

#include <cmath>

namespace Tulbutton {

const QImage &CaptionMaskCache::mask(const QString &text, const QFont &font, const QSize &size, qreal ratio)
{
    for (const Entry &e : m_entries)
        if (e.size == size && e.ratio == ratio && e.text == text && e.font == font)
            return e.mask;
    const QSize logical(size.width() + 2 * Margin, size.height() + 2 * Margin);
    QImage image(int(std::lround(logical.width() * ratio)), int(std::lround(logical.height() * ratio)),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(Margin, Margin, size.width(), size.height()),
                         Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, text);
    }
    if (m_entries.size() >= kCapacity)
        m_entries.removeFirst();
    m_entries.append({text, font, size, ratio, image});
    return m_entries.last().mask;
}

} // namespace Tulbutton

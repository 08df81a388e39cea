#include "CaptionMaskCache.h"

#include <QPainter>

namespace Tulbutton {

const QImage &CaptionMaskCache::mask(const QString &text, const QFont &font, const QSize &size)
{
    for (const Entry &e : m_entries)
        if (e.size == size && e.text == text && e.font == font)
            return e.mask;
    QImage image(size.width() + 2 * Margin, size.height() + 2 * Margin, QImage::Format_ARGB32_Premultiplied);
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
    m_entries.append({text, font, size, image});
    return m_entries.last().mask;
}

} // namespace Tulbutton

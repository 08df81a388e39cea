#pragma once

#include <QtGlobal>

#include <QFont>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

namespace Tulbutton {

// Coverage masks of drawn captions, so that a caption is shaped and rasterised once and then only
// coloured at every paint. A mask covers the caption rectangle plus `Margin` pixels on each side
// (for glyphs reaching out of the measured rectangle).
class CaptionMaskCache
{
public:
    static constexpr int Margin = 3;

    // The mask (alpha = coverage) of `text` drawn in `font`, centred in a rectangle of `size`
    // (logical pixels), word-wrapped, with "&" marking the access key; rasterised at `ratio` device
    // pixels per logical pixel. Only the part `window` of it is made: device pixels of the whole
    // mask, which starts `Margin` pixels above and left of the rectangle.
    const QImage &mask(const QString &text, const QFont &font, const QSize &size, qreal ratio,
                       const QRect &window);

    // The memory the kept masks take.
    qsizetype bytes() const;

private:
    struct Entry
    {
        QString text;
        QFont font;
        QSize size;
        qreal ratio;
        QRect window;
        QImage mask;
    };
    static constexpr qsizetype kCapacity = 4;
    QList<Entry> m_entries; // most recently made last
};

} // namespace Tulbutton

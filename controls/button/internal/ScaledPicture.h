#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>

#include <optional>

namespace Tulbutton {

// Part of a picture as drawn on a surface of some device pixel ratio: `pixels` are the scaled
// picture's device pixels from `origin` on.
struct PictureWindow
{
    QImage pixels;
    QPoint origin;
};

// The first device pixel of logical pixel `logical` at `ratio`.
int DevicePixels(int logical, qreal ratio);

// The size in device pixels of `picture` drawn at `ratio`: its logical size times the ratio.
QSize ScaledSize(const QImage &picture, qreal ratio);

// The device pixels of `picture` drawn at `ratio` that lie in `window` (coordinates of the scaled
// picture); only they are made, so the cost follows the window and not the picture. A picture
// without transparency is scaled by repeating pixels, so that none becomes a mixture of the mask
// colour and its neighbours. A picture with transparency is scaled smoothly, after its pixels of
// `maskColour` (when given) are made transparent, so that the edge of a masked area blends into what
// lies under it like the picture's own soft edges instead of into the mask colour.
PictureWindow ScalePicture(const QImage &picture, qreal ratio, const QRect &window,
                           std::optional<QRgb> maskColour);

// Scaled pictures kept from paint to paint: one window per picture, ratio and mask colour, made
// when a paint needs pixels it does not cover (a little larger than asked, so that the copies
// drawn a pixel off for effects and silhouettes fall within it) and reused until then.
class ScaledPictureCache
{
public:
    const PictureWindow &window(const QImage &picture, qreal ratio, const QRect &needed,
                                std::optional<QRgb> maskColour);

    // The memory the kept windows take, and how many windows have been made.
    qsizetype bytes() const;
    quint64 made() const { return m_made; }

private:
    struct Entry
    {
        qint64 picture;
        qreal ratio;
        std::optional<QRgb> maskColour;
        PictureWindow window;
    };
    static constexpr qsizetype kCapacity = 6;
    QList<Entry> m_entries; // most recently used last
    quint64 m_made = 0;
};

} // namespace Tulbutton

/*
 * Maps a stored mouse-pointer code to a Qt cursor, or to no cursor at all so that the widget shows
 * its parent's cursor. A 16 x 16 pointing-hand image is built once from a character grid.
 * HandCursorPixmap hands that image out. CursorForPointer compares a custom icon with it pixel by
 * pixel to decide whether the icon gets the hand's hot spot or its top-left corner.
 */
#include "MousePointer.h"

#include <QImage>

#include <array>

namespace Tulbutton {

namespace {

// A pointing hand, 16 x 16: '#' outline, '.' white fill, blank transparent. Its fingertip is
// the top of the index finger, HandCursorHotSpot.
const QImage &HandCursorImage()
{
    // Built on the first call by a lambda that initialises a function-local static, so the grid is
    // drawn once and every later call returns the same image.
    static const QImage image = [] {
        static const std::array<const char *, 16> rows = {
            "     ##         ", "    #..#        ", "    #..#        ", "    #..#        ",
            "    #..###      ", "    #..#..###   ", "    #..#..#..## ", " ## #..#..#..#.#",
            "#..##........#.#", "#...#..........#", " #.............#", "  #............#",
            "  #...........# ", "   #..........# ", "    #........#  ", "    ##########  ",
        };
        QImage hand(16, 16, QImage::Format_ARGB32);
        // The image is filled transparent first, so blank grid cells need no write.
        hand.fill(Qt::transparent);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // The index assumes that each row string holds 16 characters.
                const char ch = rows.at(size_t(y))[x];
                if (ch == '#')
                    hand.setPixel(x, y, qRgb(0, 0, 0));
                else if (ch == '.')
                    hand.setPixel(x, y, qRgb(255, 255, 255));
            }
        return hand;
    }();
    return image;
}

} // namespace

std::optional<QCursor> CursorForPointer(qint16 code, const QPixmap &icon)
{
    switch (code) {
    case PointerDefault:
        // No cursor is returned here: the caller then unsets its own cursor, and the widget shows
        // whatever its parent shows.
        return std::nullopt;
    case 2:
        return QCursor(Qt::CrossCursor);
    case 3:
        return QCursor(Qt::IBeamCursor);
    case 5:
    case 15:
        return QCursor(Qt::SizeAllCursor);
    case 6:
        return QCursor(Qt::SizeBDiagCursor);
    case 7:
        return QCursor(Qt::SizeVerCursor);
    case 8:
        return QCursor(Qt::SizeFDiagCursor);
    case 9:
        return QCursor(Qt::SizeHorCursor);
    case 10:
        return QCursor(Qt::UpArrowCursor);
    case 11:
        return QCursor(Qt::WaitCursor);
    case 12:
        return QCursor(Qt::ForbiddenCursor);
    case 13:
        return QCursor(Qt::BusyCursor);
    case 14:
        return QCursor(Qt::WhatsThisCursor);
    case PointerCustom:
        // A custom pointer with no icon falls back to the arrow.
        if (icon.isNull())
            return QCursor(Qt::ArrowCursor);
        // The icon is converted to ARGB32 so that the comparison does not depend on its format.
        // Only an icon equal to the hand pixel for pixel gets HandCursorHotSpot; any other icon is
        // anchored at its top-left corner.
        if (icon.toImage().convertToFormat(QImage::Format_ARGB32) == HandCursorImage())
            return QCursor(icon, HandCursorHotSpot.x(), HandCursorHotSpot.y());
        return QCursor(icon, 0, 0);
    // Any code not listed above gives the plain arrow.
    default:
        return QCursor(Qt::ArrowCursor);
    }
}

QPixmap HandCursorPixmap()
{
    return QPixmap::fromImage(HandCursorImage());
}

} // namespace Tulbutton

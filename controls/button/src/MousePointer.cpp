#include "MousePointer.h"

#include <QImage>

#include <array>

namespace Tulbutton {

std::optional<QCursor> CursorForPointer(qint16 code, const QPixmap &icon)
{
    switch (code) {
    case PointerDefault:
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
        return icon.isNull() ? QCursor(Qt::ArrowCursor) : QCursor(icon, 0, 0);
    default:
        return QCursor(Qt::ArrowCursor);
    }
}

QPixmap HandCursorPixmap()
{
    // A pointing hand, 16 x 16: '#' outline, '.' white fill, blank transparent.
    static const std::array<const char *, 16> rows = {
        "     ##         ", "    #..#        ", "    #..#        ", "    #..#        ",
        "    #..###      ", "    #..#..###   ", "    #..#..#..## ", " ## #..#..#..#.#",
        "#..##........#.#", "#...#..........#", " #.............#", "  #............#",
        "  #...........# ", "   #..........# ", "    #........#  ", "    ##########  ",
    };
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const char ch = rows.at(size_t(y))[x];
            if (ch == '#')
                image.setPixel(x, y, qRgb(0, 0, 0));
            else if (ch == '.')
                image.setPixel(x, y, qRgb(255, 255, 255));
        }
    return QPixmap::fromImage(image);
}

} // namespace Tulbutton

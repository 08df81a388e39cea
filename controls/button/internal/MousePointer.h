#pragma once

#include <QtGlobal>

#include <QCursor>
#include <QPixmap>

#include <optional>

namespace Tulbutton {

// The mouse-pointer codes of the control's window (0 default, 1 arrow ... 15 size all, 99 custom).
enum MousePointerCode : qint16
{
    PointerDefault = 0,
    PointerArrow = 1,
    PointerCustom = 99
};

// The cursor a pointer code shows; `icon` is used by the custom code 99 (an arrow when empty).
// The hand icon points with its fingertip; any other icon with its top-left pixel.
// std::nullopt for the default code: the window then shows its container's cursor.
std::optional<QCursor> CursorForPointer(qint16 code, const QPixmap &icon);

// The control's own hand cursor image (shown while `HandPointer` is on).
QPixmap HandCursorPixmap();
// Where the hand cursor clicks: the tip of its index finger.
inline constexpr QPoint HandCursorHotSpot{5, 0};

} // namespace Tulbutton

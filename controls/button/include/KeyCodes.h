#pragma once

#include "TulbuttonExport.h"

#include <Qt>

namespace Tulbutton {

// The platform-neutral key code of a Qt key, as the control's key events report it (letters and
// digits as their upper-case character code, 32 space, 37 to 40 the arrows, 13 Enter ...); 0 for
// keys without one.
TULBUTTON_EXPORT qint16 VirtualKeyCode(int qtKey);

// The shift state of the control's events: 1 Shift, 2 Ctrl, 4 Alt.
TULBUTTON_EXPORT qint16 ShiftState(Qt::KeyboardModifiers modifiers);

// The mouse button code of the control's events: 1 left, 2 right, 4 middle (or'ed for a button state).
TULBUTTON_EXPORT qint16 MouseButtonCode(Qt::MouseButtons buttons);

} // namespace Tulbutton

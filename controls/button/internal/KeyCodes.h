#pragma once

#include <QtGlobal>

#include <Qt>

namespace Tulbutton {

// Where a key event's native key comes from.
enum class NativeKeys
{
    None,    // no native key: the Qt key decides
    X11,     // the native virtual key is the X keysym, the scan code the X key code (evdev numbering)
    Windows, // the native virtual key is already the platform key code
};

// A key as a key event describes it.
struct KeyStroke
{
    int qtKey = 0;
    Qt::KeyboardModifiers modifiers;
    quint32 nativeVirtualKey = 0;
    quint32 nativeScanCode = 0;
};

// The native key source of the running platform.
NativeKeys PlatformNativeKeys();

// The key code of the control's key events: the platform key code of the key pressed (letters and
// digits as their upper-case character, 32 space, 37 to 40 the arrows, 96 to 111 the keypad,
// 186 to 222 the punctuation keys by their place on the keyboard ...). The letters, digits and
// signs of a non-Latin layout, Persian included, give the code of the key they lie on: the
// zero-width non-joiner of Shift+Space gives 32, the Persian keypad's digits 96 to 105, its
// decimal separator 110 and its signs ÷ × − + 111, 106, 109 and 107. 0 for keys without a code.
qint16 KeyCode(const KeyStroke &key, NativeKeys source);

// The key code from the Qt key alone (with its keypad modifier), where no native key is known.
qint16 VirtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers = {});

// The shift state of the control's events: 1 Shift, 2 Ctrl, 4 Alt.
qint16 ShiftState(Qt::KeyboardModifiers modifiers);

// The mouse button code of the control's events: 1 left, 2 right, 4 middle (or'ed for a button state).
qint16 MouseButtonCode(Qt::MouseButtons buttons);

} // namespace Tulbutton

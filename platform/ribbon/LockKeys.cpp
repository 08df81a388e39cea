/*
 * Reads whether Caps Lock, Num Lock or Scroll Lock is on, with one build of ReadLockKeyState per
 * platform. Windows asks for the key's toggle state, and X11 asks the keyboard extension for the
 * named indicator light. Any other build answers nothing.
 */
#include "LockKeys.h"

#include <QGuiApplication>

#if defined(Q_OS_WIN)
#include <windows.h>
#elif defined(KORVEL_HAVE_X11)
#include <QtGui/qguiapplication_platform.h>
// Xlib last: its macros (None, Bool, Status, KeyPress) clash with Qt's names.
#include <X11/XKBlib.h>
#endif

#if defined(Q_OS_WIN)

std::optional<bool> ReadLockKeyState(LockKey key)
{
    const int virtualKey = key == LockKey::CapsLock  ? VK_CAPITAL
                           : key == LockKey::NumLock ? VK_NUMLOCK
                                                     : VK_SCROLL;
    // The low bit of GetKeyState is the key's toggle state, set while the lock is on.
    return (GetKeyState(virtualKey) & 1) != 0;
}

#elif defined(KORVEL_HAVE_X11)

std::optional<bool> ReadLockKeyState(LockKey key)
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display *display = x11 ? x11->display() : nullptr;
    if (!display)
        return std::nullopt;
    const char *name = key == LockKey::CapsLock  ? "Caps Lock"
                       : key == LockKey::NumLock ? "Num Lock"
                                                 : "Scroll Lock";
    // With only-if-exists set, an indicator name the server does not know gives 0 instead of a new
    // atom.
    const Atom indicator = XInternAtom(display, name, True);
    int on = 0;
    if (indicator == 0 || !XkbGetNamedIndicator(display, indicator, nullptr, &on, nullptr, nullptr))
        return std::nullopt;
    return on != 0;
}

#else

std::optional<bool> ReadLockKeyState(LockKey)
{
    return std::nullopt;
}

#endif

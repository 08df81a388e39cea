#pragma once

#include <optional>

enum class LockKey
{
    CapsLock,
    NumLock,
    ScrollLock
};

// Whether the lock key is on, as the windowing system tells it; nothing when the platform
// does not tell (e.g. without a display, or on Wayland).
std::optional<bool> ReadLockKeyState(LockKey key);

#pragma once

#include <optional>

// Whether the computer reports a connection to the internet.
bool IsOnline();
// Makes IsOnline() answer `state` (no value: ask the system again). For tests and for
// running the program where the system cannot tell.
void ForceOnlineState(std::optional<bool> state);

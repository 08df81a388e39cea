#pragma once

#include <functional>

// What a run of the program that was cut off (killed, the machine switched off) left in the
// program folder: files the program recognises as its own, by names only it gives. Each family
// of windows that writes such files adds what settles its own (removes them, or puts back what
// they replaced) before the start; the start settles them all once, when no other copy of the
// program runs and before any window writes in the folder. Files of the user are never touched.
namespace Leftovers {

using Settle = std::function<void()>;

// Adds one family's settling, e.g. the feed page's removal of "rss.htm.XXXXXX".
void add(Settle settle);
// Runs every settling added; each runs once, however often this is called.
void settleAll();

} // namespace Leftovers

#pragma once

#include <functional>

// The program's worker threads: a small set, started as work first needs them and kept for the
// whole life of the program, so that a thread, its stack and its memory are reused rather than
// made anew for every piece of work. Every piece of work the program hands to another thread
// runs here (see OffThread.h for the way to hand it over); none makes a thread of its own.
namespace WorkerThreads {

// Runs `task` on a worker thread as soon as one is free, in the order the tasks were given.
// The tasks not begun when the program ends are dropped; those begun are waited for.
void run(std::function<void()> task);

// How many worker threads there are at most.
int mostThreads();
// How many there are now (for the tests and the memory's sake).
int startedThreads();
// Whether no task waits or runs: the work handed over so far has ended (for the tests, which
// wait for it before they look at what abandoned work left).
bool isIdle();

} // namespace WorkerThreads

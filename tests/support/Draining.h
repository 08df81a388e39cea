#pragma once

// Before a test checks that something did NOT happen (a late result, a second message), it
// lets everything already under way come to its end, instead of waiting a while: a fixed
// wait proves nothing on a machine slower than the one it was chosen on.

// Runs the events posted to this thread so far, deferred deletions included, and those they
// post in turn, until none are left.
void DrainPostedEvents();

// Waits until the shared pool of worker threads has no work left, then runs what the work
// posted to this thread; again while that starts more work.
void DrainWorkers();

#pragma once

#include <QtTest/qtestcase.h>

// How long a test waits for something that will happen: a reply, a window, a worker's result,
// another program. A wait ends as soon as what it waits for has happened, so only a fault ever
// waits this long. It is generous because the tests run on shared machines that may be very
// busy, and under sanitizers that make the code many times slower; ctest's time-out of each
// test stays the last guard. Every test gets this header before its own code (see
// cmake/KorvelTesting.cmake).
inline constexpr int PatienceMs = 120 * 1000;

// Qt Test's QTRY_ macros without a time-out of their own give up after five seconds, which a
// busy machine can pass: these wait with the same patience as every other wait of the tests.
#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, PatienceMs)
#undef QTRY_VERIFY2
#define QTRY_VERIFY2(expr, messageExpression) QTRY_VERIFY2_WITH_TIMEOUT(expr, messageExpression, PatienceMs)
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, PatienceMs)

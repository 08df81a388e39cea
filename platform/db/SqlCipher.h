#pragma once

// The one place that includes the encrypted SQLite engine. The codec must be enabled
// before the header, or the key pragmas are silently ignored.
#ifndef SQLITE_HAS_CODEC
#define SQLITE_HAS_CODEC 1
#endif
#include <sqlcipher/sqlite3.h>

#pragma once

#include <QtGlobal>

// The request from a list window to an editor: edit record EditID instead of adding one.
extern bool EditFlag;
// The ID of that record (IDs are 64-bit).
extern qint64 EditID;
// The downloader was opened to fetch the new version of the program.
extern bool UpdateFlag;

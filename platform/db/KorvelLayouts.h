#pragma once

#include "OutsideDatabaseCheck.h"

// The tables and columns of the database layouts of the program's three versions, as the
// restore and the converter require them of a file. Layout 3 is the one Korvel uses.
const RequiredLayout &KorvelLayout(int version);

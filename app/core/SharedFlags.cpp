/*
 * Defines the flags that windows share; they start cleared and zero.
 */
#include "SharedFlags.h"

bool EditFlag = false;
qint64 EditID = 0;
bool UpdateFlag = false;

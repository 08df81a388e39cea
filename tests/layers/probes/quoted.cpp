// A header of the sites family, above korvel_core: not found by the compiler.
#include "sites/Main_Page.h"

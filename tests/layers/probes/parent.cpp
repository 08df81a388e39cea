// A header of the sites family reached through parent folders: the compiler would find it,
// the include check of the build refuses it.
#include "../../../app/sites/Main_Page.h"
